#pragma once

#include <QList>
#include <QString>

struct Form1Controls;
struct LoadPictureResult;
struct ProgramState;
struct Services;
struct StepRange;
class Picture;

// The ad browser: the parent company, the makes, the years, stepping through a year's ads,
// the zoomed view and its scrolling, the read-ahead, and what the picture on show is called
// for assistive technology. It works on the main window's controls; the window's event
// handlers call its procedures.
class AdBrowser
{
public:
    AdBrowser(Form1Controls& ui, ProgramState& state, Services& services);

    // Parent selection (ParentSelection.cpp): the group's makes and company picture.
    void ShowParentCompany(int Index);
    // Make selection and year availability (MakeSelection.cpp).
    void SelectMake(int Index);
    void ShowMake();
    void EnableAdYears();
    // Year selection (YearSelection.cpp).
    void ShowYear(int Index);
    // Stepping (Stepping.cpp).
    void ShowPreviousAd();
    void ShowNextAd();
    // A key on a year button: "<" steps back, ">" on, a state key nothing, any other the year.
    void YearKeyDown(int Index, int KeyCode);
    // Zoom and scrolling (Zoom.cpp).
    void ToggleZoom();
    void ZoomOutAndRefreshYears();
    void ScrollZoomedPicture();
    // The first company picture into both picture boxes, and its scroll range, as the
    // main window comes up. False (the program ends) when it cannot be read.
    bool ShowFirstCompanyPicture();
    // VScr.Max for the picture in PicSrc and the zoomed viewport it is seen through.
    void SetScrollRange();
    // Names the picture on show (both views) and the steppers after what is shown now, so a
    // screen reader can say which ad it is (AdDescription.cpp).
    void describeAdOnShow();

    // The year button whose year is on show (-1: none).
    int yearOnShow() const { return m_yearOnShow; }

private:
    enum class YearOutcome { Shown, MediaMissing, Damaged };
    // What a year that cannot be shown puts back.
    struct BrowseSnapshot
    {
        qint16 adYear, adCount, adNumber;
        QString parentPrefix, makePrefix, counter;
        bool counterVisible, stepperVisible;
        QString caption;
        int yearOnShow;
    };
    int selectedParentIndex() const;
    QString selectedParentCaption() const;
    // Every year black, and the one at `index` (-1: none) in the colour of the year on show.
    void markYearOnShow(int index);
    YearOutcome showYearOnce(int Index, LoadPictureResult* damaged);
    BrowseSnapshot browseSnapshot() const;
    void restoreBrowse(const BrowseSnapshot& b);
    // One message naming the file and why it does not decode; the program goes on.
    void ReportDamagedPicture(const LoadPictureResult& load);
    // Into PicSrc and both views.
    void showPicture(const Picture& picture);
    // The hand over the zoomed picture when it is larger than the viewport.
    void updatePanCursor();
    // Asks for the pictures that a step, a year or a zoom may show next to be decoded ahead.
    void readAhead();
    // Prompts until the media's "Graphics" folder lists a file; false when the program is ending.
    bool checkMediaPresent();
    bool searchAndShow(const StepRange& range);
    void showStep();
    bool stepperTest();
    int zoomedViewportHeight() const;
    int zoomedViewportWidth() const;
    void zoomIn();
    void zoomOut();

    Form1Controls& m_ui;
    ProgramState& m_state;
    Services& m_services;
    // The file of the ad on show; empty while no ad is.
    QString m_adOnShow;
    // The years of the chosen make whose first ad exists (none while no make is chosen).
    QList<int> m_yearsWithAds;
    // The year button in the colour of the year on show (-1: none).
    int m_yearOnShow = -1;
};
