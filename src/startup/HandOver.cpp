#include "startup/HandOver.h"

#include "mainwindow/Form1.h"

#include "widgets/OptionButton.h"
#include "platform/ProgramEnd.h"
#include "platform/Services.h"
#include "programwide/ProgramState.h"

bool HandOver(Form1& f, ProgramState& g, Services& s)
{
    // 3. Load the main window (locates the media; may prompt until it is there).
    if (!f.Form_Load())
        return false;
    // 4. The first parent company: fills the make buttons and shows its picture.
    f.optParent[0]->setChecked(true);
    if (s.end.hasEnded())
        return false;
    // 5. On screen.
    f.show();
    // 6-8. The first company picture into both picture boxes, and its scroll range.
    return f.ShowFirstCompanyPicture();
}

Form1* MakeForm1(ProgramState& g, Services& s, std::unique_ptr<QMainWindow>& owner)
{
    auto* f = new Form1(g, s);
    owner.reset(f);
    return f;
}
