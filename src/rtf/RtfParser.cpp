/*
 * Turns RTF bytes into a Model in one forward pass. run() sends each byte to group, control word
 * or text handling; a State for each group holds its destination and formatting, pushed at '{' and
 * restored at '}'. Text goes by destination into the font, colour, style or list tables, a field's
 * instruction, picture data or the body, where runs gather into paragraphs, paragraphs into cells,
 * cells into rows and rows into tables, each added to Model::body in reading order. Every count
 * and length is capped by the limits in RtfModel.h, and finish() closes what the data leaves open.
 */
#include "rtf/RtfCodePages.h"
#include "rtf/RtfModel.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

namespace rtf {

namespace {

// Where the text of a group goes.
enum class Dest : quint8 {
    Body, Skip, FontTable, FontEntry, ColorTable, StyleSheet, StyleEntry, FieldInst, Picture,
    ListTable, LevelText
};

// One value per handled control word; keywords() maps several spellings to one value, and Symbol,
// ClPad and TrPadd take their character or padding index from KwEntry::symbol.
enum class Kw {
    Upr, Ud, Rtf, Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U, Bin, Star,
    FontTbl, ColorTbl, StyleSheet, SkipDest, Pict, ShpPict, Field, FldInst, FldRslt, Listtext,
    Plain, B, I, Ul, UlDb, UlW, UlD, UlDash, UlWave, UlTh, UlNone, Strike, Scaps, Caps, Super, Sub,
    NoSupersub, Up, Dn, F, Fs, Cf, Cb, V,
    Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, SlMult, Tx, Tqc, Tqr, Tqdec, InTbl, PageBB, S,
    Par, Sect, Page, Line, Cell, Row, NestCell, NestRow, Tab,
    Symbol,
    Trowd, Cellx, ClMgf, ClMrg, ClVmgf, ClVmrg, ClVertT, ClVertC, ClVertB, ClCbPat, ClBorder, BrdrNone,
    TrBorder, Trqc, Trqr, Trql, TrLeft, TrGaph,
    FCharset, Cpg, Red, Green, Blue, Cs, Ds, Ts,
    PngBlip, JpegBlip, OtherBlip, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
    DefTab, ListTable, ListOverrideTable, List, ListLevel, LevelNfc, LevelStartAt, LevelFollow,
    LevelText, ListId, ListOverride, Ls, Ilvl, ClPad, TrPadd,
};

struct KwEntry {
    Kw kw;
    // The character a Symbol word adds, or the padding index of ClPad and TrPadd; 0 for the
    // others.
    char16_t symbol = 0;
};

// Built once on first call by a function-local static; the keys view string literals, which live
// as long as the program.
const std::unordered_map<std::string_view, KwEntry>& keywords()
{
    static const std::unordered_map<std::string_view, KwEntry> table = [] {
        std::unordered_map<std::string_view, KwEntry> t = {
            {"upr", {Kw::Upr}}, {"ud", {Kw::Ud}},
            {"rtf", {Kw::Rtf}}, {"ansi", {Kw::Ansi}}, {"mac", {Kw::Mac}}, {"pc", {Kw::Pc}},
            {"pca", {Kw::Pca}}, {"ansicpg", {Kw::AnsiCpg}}, {"deff", {Kw::Deff}}, {"uc", {Kw::Uc}},
            {"u", {Kw::U}}, {"bin", {Kw::Bin}},
            {"fonttbl", {Kw::FontTbl}}, {"colortbl", {Kw::ColorTbl}}, {"stylesheet", {Kw::StyleSheet}},
            {"pict", {Kw::Pict}}, {"shppict", {Kw::ShpPict}}, {"field", {Kw::Field}},
            {"fldinst", {Kw::FldInst}}, {"fldrslt", {Kw::FldRslt}}, {"listtext", {Kw::Listtext}},
            {"pntext", {Kw::Listtext}}, {"result", {Kw::Listtext}},
            {"plain", {Kw::Plain}}, {"b", {Kw::B}}, {"i", {Kw::I}}, {"ul", {Kw::Ul}},
            {"uldb", {Kw::UlDb}}, {"ulw", {Kw::UlW}}, {"uld", {Kw::UlD}}, {"uldash", {Kw::UlDash}},
            {"uldashd", {Kw::UlDash}}, {"uldashdd", {Kw::UlDash}}, {"ulwave", {Kw::UlWave}},
            {"ulth", {Kw::UlTh}}, {"ulnone", {Kw::UlNone}}, {"strike", {Kw::Strike}},
            {"striked", {Kw::Strike}}, {"scaps", {Kw::Scaps}}, {"caps", {Kw::Caps}},
            {"super", {Kw::Super}}, {"sub", {Kw::Sub}}, {"nosupersub", {Kw::NoSupersub}},
            {"up", {Kw::Up}}, {"dn", {Kw::Dn}}, {"f", {Kw::F}}, {"fs", {Kw::Fs}}, {"cf", {Kw::Cf}},
            {"cb", {Kw::Cb}}, {"highlight", {Kw::Cb}}, {"chcbpat", {Kw::Cb}}, {"v", {Kw::V}},
            {"pard", {Kw::Pard}}, {"ql", {Kw::Ql}}, {"qc", {Kw::Qc}}, {"qr", {Kw::Qr}},
            {"qj", {Kw::Qj}}, {"qd", {Kw::Qj}}, {"li", {Kw::Li}}, {"lin", {Kw::Li}},
            {"ri", {Kw::Ri}}, {"rin", {Kw::Ri}}, {"fi", {Kw::Fi}}, {"sb", {Kw::Sb}}, {"sa", {Kw::Sa}},
            {"sl", {Kw::Sl}}, {"slmult", {Kw::SlMult}}, {"tx", {Kw::Tx}}, {"tb", {Kw::Tx}},
            {"tqc", {Kw::Tqc}}, {"tqr", {Kw::Tqr}}, {"tqdec", {Kw::Tqdec}}, {"intbl", {Kw::InTbl}},
            {"pagebb", {Kw::PageBB}}, {"s", {Kw::S}},
            {"par", {Kw::Par}}, {"sect", {Kw::Sect}}, {"column", {Kw::Par}}, {"page", {Kw::Page}},
            {"line", {Kw::Line}}, {"cell", {Kw::Cell}}, {"row", {Kw::Row}},
            {"nestcell", {Kw::NestCell}}, {"nestrow", {Kw::NestRow}}, {"tab", {Kw::Tab}},
            {"emdash", {Kw::Symbol, 0x2014}}, {"endash", {Kw::Symbol, 0x2013}},
            {"emspace", {Kw::Symbol, 0x2003}}, {"enspace", {Kw::Symbol, 0x2002}},
            {"qmspace", {Kw::Symbol, 0x2005}}, {"bullet", {Kw::Symbol, 0x2022}},
            {"lquote", {Kw::Symbol, 0x2018}}, {"rquote", {Kw::Symbol, 0x2019}},
            {"ldblquote", {Kw::Symbol, 0x201C}}, {"rdblquote", {Kw::Symbol, 0x201D}},
            {"zwj", {Kw::Symbol, 0x200D}}, {"zwnj", {Kw::Symbol, 0x200C}},
            {"ltrmark", {Kw::Symbol, 0x200E}}, {"rtlmark", {Kw::Symbol, 0x200F}},
            {"trowd", {Kw::Trowd}}, {"cellx", {Kw::Cellx}}, {"clmgf", {Kw::ClMgf}},
            {"clmrg", {Kw::ClMrg}}, {"clvmgf", {Kw::ClVmgf}}, {"clvmrg", {Kw::ClVmrg}},
            {"clvertalt", {Kw::ClVertT}}, {"clvertalc", {Kw::ClVertC}}, {"clvertalb", {Kw::ClVertB}},
            {"clcbpat", {Kw::ClCbPat}}, {"clbrdrt", {Kw::ClBorder}}, {"clbrdrl", {Kw::ClBorder}},
            {"clbrdrb", {Kw::ClBorder}}, {"clbrdrr", {Kw::ClBorder}}, {"brdrnone", {Kw::BrdrNone}},
            {"brdrnil", {Kw::BrdrNone}}, {"brdrtbl", {Kw::BrdrNone}},
            {"trbrdrt", {Kw::TrBorder}}, {"trbrdrl", {Kw::TrBorder}}, {"trbrdrb", {Kw::TrBorder}},
            {"trbrdrr", {Kw::TrBorder}}, {"trbrdrh", {Kw::TrBorder}}, {"trbrdrv", {Kw::TrBorder}},
            {"trqc", {Kw::Trqc}}, {"trqr", {Kw::Trqr}}, {"trql", {Kw::Trql}},
            {"trleft", {Kw::TrLeft}}, {"trgaph", {Kw::TrGaph}},
            {"fcharset", {Kw::FCharset}}, {"cpg", {Kw::Cpg}}, {"red", {Kw::Red}},
            {"green", {Kw::Green}}, {"blue", {Kw::Blue}}, {"cs", {Kw::Cs}}, {"ds", {Kw::Ds}},
            {"ts", {Kw::Ts}},
            {"pngblip", {Kw::PngBlip}}, {"jpegblip", {Kw::JpegBlip}}, {"emfblip", {Kw::OtherBlip}},
            {"wmetafile", {Kw::OtherBlip}}, {"macpict", {Kw::OtherBlip}},
            {"dibitmap", {Kw::OtherBlip}}, {"wbitmap", {Kw::OtherBlip}},
            {"pmmetafile", {Kw::OtherBlip}}, {"picw", {Kw::PicW}}, {"pich", {Kw::PicH}},
            {"picwgoal", {Kw::PicWGoal}}, {"pichgoal", {Kw::PicHGoal}},
            {"picscalex", {Kw::PicScaleX}}, {"picscaley", {Kw::PicScaleY}},
            {"deftab", {Kw::DefTab}}, {"listtable", {Kw::ListTable}},
            {"listoverridetable", {Kw::ListOverrideTable}}, {"list", {Kw::List}},
            {"listlevel", {Kw::ListLevel}}, {"levelnfc", {Kw::LevelNfc}}, {"levelnfcn", {Kw::LevelNfc}},
            {"levelstartat", {Kw::LevelStartAt}}, {"levelfollow", {Kw::LevelFollow}},
            {"leveltext", {Kw::LevelText}}, {"listid", {Kw::ListId}},
            {"listoverride", {Kw::ListOverride}}, {"ls", {Kw::Ls}}, {"ilvl", {Kw::Ilvl}},
            // Word writes \clpadl for the top padding and \clpadt for the left, and the other
            // writers follow it; the symbol is the index into CellDef::padding.
            {"clpadl", {Kw::ClPad, 0}}, {"clpadt", {Kw::ClPad, 1}}, {"clpadb", {Kw::ClPad, 2}},
            {"clpadr", {Kw::ClPad, 3}}, {"trpaddl", {Kw::TrPadd, 1}}, {"trpaddt", {Kw::TrPadd, 0}},
            {"trpaddb", {Kw::TrPadd, 2}}, {"trpaddr", {Kw::TrPadd, 3}},
        };
        // Destinations whose contents are not part of the body text.
        for (const char* d : {"info", "header", "headerl", "headerr", "headerf", "footer", "footerl",
                 "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor", "nonshppict",
                 "levelnumbers", "listname", "revtbl", "rsidtbl", "filetbl", "pn", "pnseclvl",
                 "xe", "tc", "txe", "rxe", "template", "generator", "themedata", "colorschememapping",
                 "datastore", "latentstyles", "pgdsctbl", "docvar", "xmlnstbl", "userprops", "objdata",
                 "objclass", "bkmkstart", "bkmkend", "ftnsep", "ftnsepc", "ftncn", "aftnsep",
                 "aftnsepc", "aftncn", "fchars", "lchars", "author", "operator", "title", "subject",
                 "comment", "keywords", "doccomm", "company", "hlinkbase", "mmathPr", "shpinst",
                 "falt", "panose", "listpicture", "do", "nesttableprops", "pgptbl", "protusertbl",
                 "wgrffmtfilter", "fontemb", "fontfile", "mhtmltag", "htmltag", "formfield",
                 "datafield", "sp", "sn", "sv"})
            t.emplace(d, KwEntry{Kw::SkipDest});
        // Every name in the loop above maps to SkipDest, so its group's contents never reach the
        // body.
        return t;
    }();
    return table;
}

// Everything a group inherits and gets back: openGroup pushes a copy and closeGroup restores it,
// so formatting changed inside braces ends at the closing brace.
struct State {
    Dest dest = Dest::Body;
    CharProps cp;
    ParaProps pp;
    int uc = 1;
    // Index into fields_ of the field this group belongs to, -1 outside a field; the \fldinst and
    // \fldrslt groups inherit it.
    int field = -1;
    QString href;
    // The \s number and whether the entry is a paragraph style, while a stylesheet entry is read.
    int styleNumber = 0;
    bool paraStyle = true;
    // Inside \upr: the ANSI alternative is skipped, the \ud (Unicode) one read where the
    // group was.
    bool inUpr = false;
    Dest uprDest = Dest::Body;
    // Inside \listtext: the label the writer gave a list paragraph.
    bool listText = false;
};

// A paragraph style as its stylesheet entry set it, applied whole by \s in the body.
struct Style {
    CharProps cp;
    ParaProps pp;
};

struct PictureBuild {
    QByteArray data;
    // Set by the last blip word of the picture; kind 0 is counted as skipped, not decoded.
    int kind = 0;  // 0 other, 1 png, 2 jpeg
    // Scales are percentages, default 100; goal sizes are in twips.
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    // The first hex digit of a byte waiting for its second, -1 when none waits.
    int nibble = -1;
    // Set once the data would pass kMaxPictureBytes; no more bytes are stored and the picture is
    // counted as broken.
    bool tooLarge = false;
};

// The value of one hex digit in either case, -1 for any other byte, such as the whitespace between
// a picture's digits.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Byte classes, looked up rather than compared: text is scanned byte by byte.
struct ByteClasses {
    bool special[256] = {};  // \ { }: end a stretch of text
    bool plain[256] = {};    // printable ASCII but the specials, and tab: go into the text as they are
    bool letter[256] = {};
    bool digit[256] = {};
};

// Built at compile time; bytes 0x80 and above are in neither plain nor special, so plainBytes
// sends them through the code page one at a time.
constexpr ByteClasses kBytes = [] {
    ByteClasses c;
    c.special[uchar('\\')] = c.special[uchar('{')] = c.special[uchar('}')] = true;
    for (int b = 0x20; b < 0x80; ++b)
        c.plain[b] = !c.special[b];
    c.plain[uchar('\t')] = true;
    for (int b = 0; b < 26; ++b)
        c.letter['a' + b] = c.letter['A' + b] = true;
    for (int b = '0'; b <= '9'; ++b)
        c.digit[b] = true;
    return c;
}();

bool isLetter(char c)
{
    return kBytes.letter[uchar(c)];
}

bool isDigit(char c)
{
    return kBytes.digit[uchar(c)];
}

int clampTwips(int v)
{
    // Keeps a length within ±kMaxTwips, 63360 twips either way.
    return std::clamp(v, -kMaxTwips, kMaxTwips);
}

// The link target of a HYPERLINK field instruction: the quoted or bare address, with a
// "\l" anchor as "#anchor". Empty for any other field.
QString hyperlinkTarget(const QString& instruction)
{
    // Splits the instruction into tokens at spaces and at quotes; a quoted token keeps its spaces,
    // and a quote inside a bare token ends it, so a"b c" gives a and "b c".
    QStringList tokens;
    QString token;
    bool quoted = false, inToken = false;
    for (QChar c : instruction) {
        if (quoted) {
            if (c == u'"') {
                quoted = false;
                tokens << token;
                token.clear();
                inToken = false;
            } else {
                token += c;
            }
        } else if (c == u'"') {
            if (inToken)
                tokens << token;
            token.clear();
            quoted = true;
            inToken = true;
        } else if (c.isSpace()) {
            if (inToken)
                tokens << token;
            token.clear();
            inToken = false;
        } else {
            token += c;
            inToken = true;
        }
    }
    if (inToken)
        tokens << token;
    // The first token names the field type, compared without regard to case.
    if (tokens.isEmpty() || tokens.first().compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
        return QString();
    QString target, anchor;
    for (int i = 1; i < tokens.size(); ++i) {
        const QString& t = tokens.at(i);
        // \l takes the next token as the anchor, so HYPERLINK \l "top" gives "#top".
        if (t == u"\\l" && i + 1 < tokens.size()) {
            anchor = tokens.at(++i);
        } else if (t.startsWith(u'\\')) {
            // \o and \t take an argument, which is stepped over; other switches stand alone.
            if ((t == u"\\o" || t == u"\\t") && i + 1 < tokens.size())
                ++i;
        } else if (target.isEmpty()) {
            // The first token that is not a switch is the target; later ones are ignored.
            target = t;
        }
    }
    if (!anchor.isEmpty())
        target += u'#' + anchor;
    return target;
}

// Holds the read position and every piece of state under construction; one Parser reads one
// document and is then dropped.
class Parser {
public:
    Parser(const QByteArray& data, Model& model, const ReadOptions& options)
        : p_(data.constData()), end_(data.constData() + data.size()), m_(model), options_(options)
    {
    }

    // Handles one item per turn until the data ends; each handler moves p_ past what it read.
    void run()
    {
        checkHeader();
        while (p_ < end_) {
            const char c = *p_;
            if (c == '{') {
                ++p_;
                openGroup();
            } else if (c == '}') {
                ++p_;
                closeGroup();
            } else if (c == '\\') {
                ++p_;
                controlWord();
            } else if (c == '\r' || c == '\n') {
                ++p_;
            } else {
                plainBytes();
            }
        }
        finish();
    }

private:
    // The bytes of data; parse() keeps the array alive for the Parser's whole life.
    const char* p_;
    const char* end_;
    Model& m_;
    const ReadOptions options_;
    State st_;
    std::vector<State> stack_;
    // Braces opened past kMaxDepth: counted here instead of pushed, and unwound before the stack.
    int overflow_ = 0;
    // Set by \*; it applies only to the control word that follows.
    bool star_ = false;
    int ucSkip_ = 0;
    // A lead byte of a double-byte pair waiting for its trail byte, -1 when none waits; any brace
    // or control word drops it.
    int pendingLead_ = -1;
    QChar pendingHigh_;

    CodePages codePages_;
    // The document's code page, set by \ansicpg, \mac, \pc or \pca; 1252 until one comes.
    int docCodePage_ = 1252;
    // -2 matches no font, so the first codePage() call always looks one up.
    int lastFont_ = -2;
    int lastDocCodePage_ = 0;
    // Points into codePages_, whose pages never move; reset to null when the font table or the
    // default font changes.
    const CodePage* page_ = nullptr;

    // Font, colour and style tables being read.
    int fontNumber_ = 0;
    // The code page of the font entry being read, from \fcharset or \cpg; 0 when it gives none.
    int fontCodePage_ = 0;
    QString fontName_;
    // True when no font entry is waiting to be stored; a \f inside the font table sets it false.
    bool fontCommitted_ = true;
    int red_ = 0, green_ = 0, blue_ = 0;
    // Whether the colour entry being read gave any of \red, \green or \blue; an entry without them
    // becomes an invalid QColor.
    bool colorSet_ = false;
    // True once the current stylesheet entry is stored, so a ';' and the closing brace do not both
    // store it.
    bool styleCommitted_ = false;
    // Paragraph styles by \s number, from the stylesheet.
    QHash<int, Style> styles_;

    // The instruction text of every field, by the index in State::field.
    std::vector<QString> fields_;
    PictureBuild pic_;

    // The paragraph, cell, row and table being built.
    Para para_;
    // The run being gathered and the formatting and link it was started with.
    QString runText_;
    QString chunk_;  // plainBytes' buffer
    CharProps runProps_;
    QString runHref_;
    bool nextPageBreak_ = false;
    // Paragraphs of the cell being read, cells of the row being read, and the row's \cellx
    // definitions.
    std::vector<Para> cellParas_;
    std::vector<Cell> rowCells_;
    std::vector<CellDef> rowDefs_;
    // The definition words read since the last \cellx, which the next \cellx closes.
    CellDef cellDef_;
    // Row-wide properties from the last \trowd on; each row ended copies them.
    Row rowProps_;
    // The last body item is a table that the next row joins; a paragraph outside a table clears
    // it.
    bool tableOpen_ = false;
    bool lastBorderIsCell_ = true;  // a \brdrnone undoes the border word before it
    // Border words of the row; a \brdrnone after one takes it back, and at 0 the row has no
    // borders.
    int rowBorders_ = 0;

    // The list table being read: the levels of the list being read (its \listid may come
    // after them), and the list of the \listoverride being read.
    bool overrideTable_ = false;
    // Levels of the \list being read; kept apart until its \listid is read, and synced into the
    // model after.
    std::vector<ListLevel> listLevels_;
    // -1 until the \listid of the list being read comes.
    int listId_ = -1;
    // The \listid read inside the \listoverride being read; 0 when it has none.
    int overrideList_ = 0;
    // The numbers each list override has reached at each level; 0: not started.
    QHash<int, std::array<int, kMaxListLevels>> listCounters_;
    // Whether the \listtext label has reached a character other than a space.
    bool listTextBegun_ = false;
    // Whether the current paragraph's properties were taken where its text began.
    bool paraPropsTaken_ = false;

    // Decoded bytes of every picture kept so far, measured against kMaxAllPicturesBytes.
    qint64 pictureBytes_ = 0;
    // Counts of dropped pictures, reported as notes at the end.
    int skippedPictures_ = 0;
    int brokenPictures_ = 0;

    void checkHeader()
    {
        const char* q = p_;
        // A UTF-8 byte order mark and leading whitespace are stepped over before the header test.
        if (end_ - q >= 3 && uchar(q[0]) == 0xEF && uchar(q[1]) == 0xBB && uchar(q[2]) == 0xBF)
            q += 3;
        while (q < end_ && (*q == ' ' || *q == '\r' || *q == '\n' || *q == '\t'))
            ++q;
        // Without the header the data is still read from the same place, as plain text in the
        // body.
        m_.header = end_ - q >= 5 && std::string_view(q, 5) == "{\\rtf";
        if (!m_.header)
            m_.notes << QStringLiteral("The data does not start with an RTF header; read as text.");
        p_ = q;
    }

    // ---- groups -------------------------------------------------------------------------

    void openGroup()
    {
        pendingLead_ = -1;
        ucSkip_ = 0;
        star_ = false;
        // Past kMaxDepth, braces are only counted; the state stays that of the deepest level kept.
        if (overflow_ > 0 || int(stack_.size()) >= kMaxDepth) {
            if (overflow_ == 0)
                m_.notes << QStringLiteral("Groups nested deeper than %1 levels were read as one level.").arg(kMaxDepth);
            ++overflow_;
            return;
        }
        // The new group starts with a copy of its parent's state.
        stack_.push_back(st_);
        if (st_.dest == Dest::FontTable) {
            // A group inside the font table holds one font entry.
            st_.dest = Dest::FontEntry;
        } else if (st_.dest == Dest::StyleSheet) {
            // A stylesheet entry starts from default formatting, so its control words describe the
            // style alone.
            st_.dest = Dest::StyleEntry;
            st_.cp = CharProps();
            st_.pp = ParaProps();
            st_.styleNumber = 0;
            st_.paraStyle = true;
            styleCommitted_ = false;
        }
    }

    void closeGroup()
    {
        pendingLead_ = -1;
        ucSkip_ = 0;
        star_ = false;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        // A '}' with nothing open is ignored.
        if (stack_.empty())
            return;
        // The closing group's state is kept so the commit below can use its formatting.
        const Dest closing = st_.dest;
        const State inner = std::move(st_);
        st_ = std::move(stack_.back());
        stack_.pop_back();
        // Stores the entry on leaving its outermost group; a nested group inside it still has
        // FontEntry as its parent and stores nothing.
        if (closing == Dest::FontEntry && st_.dest != Dest::FontEntry)
            commitFont();
        else if (closing == Dest::StyleEntry && st_.dest == Dest::StyleSheet)
            commitStyle(inner);
        else if (closing == Dest::Picture && st_.dest != Dest::Picture)
            finishPicture(inner);
    }

    // ---- tokens -------------------------------------------------------------------------

    void controlWord()
    {
        // A backslash at the very end of the data is dropped.
        if (p_ >= end_)
            return;
        const char c = *p_;
        // A non-letter after the backslash is a control symbol such as \' or \{.
        if (!isLetter(c)) {
            ++p_;
            controlSymbol(c);
            return;
        }
        const char* start = p_;
        while (p_ < end_ && isLetter(*p_))
            ++p_;
        // Letters past kMaxWordLength are read but not looked up, so an overlong word is looked up
        // by its first 32 letters.
        const std::string_view word(start, std::min<size_t>(p_ - start, kMaxWordLength));
        bool hasParam = false;
        bool negative = false;
        // '-' is a sign only when a digit follows; otherwise it stays in the data as text.
        if (p_ + 1 < end_ && *p_ == '-' && isDigit(p_[1])) {
            negative = true;
            ++p_;
        }
        long long value = 0;
        int digits = 0;
        // Digits past kMaxParamDigits are read but not added: \fs99999999999 keeps 9999999999,
        // which the clamp below makes 2147483647.
        while (p_ < end_ && isDigit(*p_)) {
            if (digits < kMaxParamDigits)
                value = value * 10 + (*p_ - '0');
            ++digits;
            ++p_;
            hasParam = true;
        }
        if (negative)
            value = -value;
        value = std::clamp<long long>(value, -2147483647LL, 2147483647LL);
        // One space after the word belongs to the word and is not text.
        if (p_ < end_ && *p_ == ' ')
            ++p_;
        handleWord(word, hasParam, int(value));
    }

    void controlSymbol(char c)
    {
        // \'hh gives one byte; a single hex digit is taken alone when the next byte is not hex.
        if (c == '\'') {
            int hi = p_ < end_ ? hexValue(*p_) : -1;
            int lo = p_ + 1 < end_ ? hexValue(p_[1]) : -1;
            // \' without any hex digit is ignored.
            if (hi < 0) {
                star_ = false;
                return;
            }
            ++p_;
            int value = hi;
            if (lo >= 0) {
                ++p_;
                value = hi * 16 + lo;
            }
            if (ucSkip_ > 0) {
                --ucSkip_;
                return;
            }
            addByte(uchar(value));
            return;
        }
        // \* marks the next control word: if it is unknown, its group is skipped.
        if (c == '*') {
            star_ = true;
            return;
        }
        // Every other control symbol also counts as a fallback character.
        if (ucSkip_ > 0) {
            --ucSkip_;
            return;
        }
        star_ = false;
        switch (c) {
        case '\\': case '{': case '}': addChar(QChar(c)); break;
        case '~': addChar(QChar(0x00A0)); break;
        case '-': addChar(QChar(0x00AD)); break;
        case '_': addChar(QChar(0x2011)); break;
        case '\t': addChar(QChar(u'\t')); break;
        // A backslash followed by a line break ends the paragraph.
        case '\r': case '\n': endParagraph(); break;
        default: break;
        }
    }

    void plainBytes()
    {
        // A skipped destination's text is passed over up to the next brace or backslash.
        if (st_.dest == Dest::Skip) {
            while (p_ < end_ && !kBytes.special[uchar(*p_)])
                ++p_;
            return;
        }
        // Inside a picture every byte up to the next special byte is fed to the hex decoder.
        if (st_.dest == Dest::Picture) {
            while (p_ < end_ && !kBytes.special[uchar(*p_)])
                pictureHex(*p_++);
            return;
        }
        if (ucSkip_ > 0) {
            --ucSkip_;
            ++p_;
            return;
        }
        // A run of ordinary characters goes out in one piece, gathered in a buffer that is
        // kept from one run to the next rather than allocated for each.
        QString& chunk = chunk_;
        chunk.resize(0);
        const char* start = p_;
        while (p_ < end_) {
            // Printable ASCII goes into the buffer as Latin-1 in one stretch, but not while a lead
            // byte waits, since the next byte is its trail.
            if (pendingLead_ < 0 && kBytes.plain[uchar(*p_)]) {
                const char* q = p_ + 1;
                while (q < end_ && kBytes.plain[uchar(*q)])
                    ++q;
                chunk += QLatin1String(p_, q - p_);
                p_ = q;
            } else {
                // Bytes outside the plain class stop at a special byte, keep a tab, and send high
                // bytes and trail bytes through the code page; other control bytes, such as a CR
                // inside the text, are dropped.
                const uchar b = uchar(*p_);
                if (kBytes.special[b])
                    break;
                ++p_;
                if (b == '\t') {
                    chunk += QChar(u'\t');
                } else if (b >= 0x80 || pendingLead_ >= 0) {
                    // The buffer goes out before the decoded byte so the text keeps its order.
                    if (!chunk.isEmpty()) {
                        addText(chunk);
                        chunk.resize(0);
                    }
                    addByte(b);
                }
            }
            // A long stretch is passed on after each 64 KiB of input, so chunk_ holds no more than
            // that.
            if (p_ - start > 65536 && !chunk.isEmpty()) {
                addText(chunk);
                chunk.resize(0);
                start = p_;
            }
        }
        if (!chunk.isEmpty())
            addText(chunk);
    }

    // ---- text ---------------------------------------------------------------------------

    const CodePage& codePage()
    {
        // A run with no \f uses the document's default font.
        const int font = st_.cp.font >= 0 ? st_.cp.font : m_.defaultFont;
        // The page is looked up again only when the font or the document code page changed, or
        // page_ was reset.
        if (!page_ || font != lastFont_ || docCodePage_ != lastDocCodePage_) {
            int number = docCodePage_;
            const auto it = m_.fonts.constFind(font);
            // A font's own code page wins over the document's; 0 means the font gives none.
            if (it != m_.fonts.cend() && it->codePage > 0)
                number = it->codePage;
            page_ = &codePages_.get(number);
            lastFont_ = font;
            lastDocCodePage_ = docCodePage_;
        }
        return *page_;
    }

    void addByte(uchar b)
    {
        // A font name is decoded in the code page of its own entry, which \fcharset gives before
        // the name.
        if (st_.dest == Dest::FontTable || st_.dest == Dest::FontEntry) {
            // Font names are in the font's own code page.
            const CodePage& page = codePages_.get(fontCodePage_ > 0 ? fontCodePage_ : docCodePage_);
            addChar(page.byte(b));
            return;
        }
        // In \leveltext a low byte is a label length or a level's number place, and is kept as it
        // is.
        if (st_.dest == Dest::LevelText && b < 0x20) {
            addChar(QChar(b));  // a label's length, or the place of a level's number
            return;
        }
        const CodePage& page = codePage();
        // The byte after a lead byte is its trail; the pair becomes one character, or U+FFFD.
        if (pendingLead_ >= 0) {
            const uchar lead = uchar(pendingLead_);
            pendingLead_ = -1;
            addText(page.pair(lead, b));
            return;
        }
        if (page.isLead(b)) {
            pendingLead_ = b;
            return;
        }
        // Control bytes other than tab are dropped.
        if (b < 0x20) {
            if (b == '\t')
                addChar(QChar(u'\t'));
            return;
        }
        addChar(page.byte(b));
    }

    void addUnicode(int value)
    {
        if (value < 0)
            value += 65536;
        // Anything outside 16 bits after that correction is dropped.
        if (value < 0 || value > 0xFFFF)
            return;
        const QChar c{char16_t(value)};
        // A high surrogate waits for its low half; a second one in a row turns the first into
        // U+FFFD.
        if (c.isHighSurrogate()) {
            if (!pendingHigh_.isNull())
                addChar(QChar(0xFFFD));
            pendingHigh_ = c;
            return;
        }
        // A low surrogate without a high one before it becomes U+FFFD.
        if (c.isLowSurrogate()) {
            if (pendingHigh_.isNull()) {
                addChar(QChar(0xFFFD));
                return;
            }
            const QChar pair[2] = {pendingHigh_, c};
            pendingHigh_ = QChar();
            addText(QStringView(pair, 2));
            return;
        }
        // NUL and control characters other than tab are dropped.
        if (value == 0 || (value < 0x20 && value != '\t'))
            return;
        if (value >= 0xF020 && value <= 0xF0FF) {
            addChar(symbolFontChar(uchar(value - 0xF000)));
            return;
        }
        addChar(c);
    }

    // Writers put symbol-font characters (list bullets mostly) in the private-use range
    // U+F020-U+F0FF; shown as the characters they stand for.
    static QChar symbolFontChar(uchar b)
    {
        switch (b) {
        case 0xB7: return QChar(0x2022);
        case 0xA7: return QChar(0x25AA);
        case 0xD8: return QChar(0x27A2);
        case 0xFC: return QChar(0x2713);
        case 0x6F: return QChar(0x25E6);
        default: break;
        }
        // Any other byte of the range is shown as its cp1252 character.
        return cp1252(b);
    }

    void addChar(QChar c) { addText(QStringView(&c, 1)); }

    void addText(QStringView s)
    {
        // Text that is not a low surrogate turns a waiting high surrogate into U+FFFD first;
        // clearing it before the recursive call keeps that call from doing the same again.
        if (!pendingHigh_.isNull()) {
            pendingHigh_ = QChar();
            addChar(QChar(0xFFFD));
        }
        switch (st_.dest) {
        case Dest::Body:
            addBody(s);
            break;
        case Dest::FontTable:
        case Dest::FontEntry:
            // ';' ends a font entry; the name is capped at kMaxNameLength characters.
            for (QChar c : s) {
                if (c == u';')
                    commitFont();
                else if (fontName_.size() < kMaxNameLength)
                    fontName_ += c;
            }
            break;
        case Dest::ColorTable:
            // Only the ';' matter: "{\colortbl;\red255\green0\blue0;}" gives an invalid colour at
            // index 0, the automatic colour, and (255,0,0) at index 1.
            for (QChar c : s)
                if (c == u';')
                    commitColor();
            break;
        case Dest::StyleEntry:
            // A ';' stores the entry with the formatting read so far in it.
            if (s.contains(u';'))
                commitStyle(st_);
            break;
        case Dest::LevelText:
            // The label text goes to the last level, and syncList copies the levels into the model
            // again.
            if (!listLevels_.empty() && listLevels_.back().text.size() < kMaxNameLength) {
                listLevels_.back().text += s;
                syncList();
            }
            break;
        case Dest::FieldInst:
            // Instruction text is capped at kMaxFieldInstruction characters per field.
            if (st_.field >= 0 && fields_[size_t(st_.field)].size() < kMaxFieldInstruction)
                fields_[size_t(st_.field)] += s;
            break;
        default:
            break;
        }
    }

    void addBody(QStringView s)
    {
        // Hidden text never reaches the body.
        if (st_.cp.hidden)
            return;
        // Leading spaces of the list label are dropped; text of only spaces adds nothing.
        if (st_.listText && !listTextBegun_) {
            // Writers put a space before the label; a word processor sets the label at the
            // paragraph's first-line indent.
            while (!s.isEmpty() && s.front() == u' ')
                s = s.mid(1);
            if (s.isEmpty())
                return;
            listTextBegun_ = true;
        }
        // The first visible text fixes the paragraph's properties.
        takeParaProps();
        // A change of formatting or link ends the run so far and starts a new one.
        if (!runText_.isEmpty() && (runProps_ != st_.cp || runHref_ != st_.href))
            flushRun();
        if (runText_.isEmpty()) {
            runProps_ = st_.cp;
            runHref_ = st_.href;
        }
        runText_ += s;
    }

    void flushRun()
    {
        if (runText_.isEmpty())
            return;
        Run r;
        r.text = std::move(runText_);
        r.cp = runProps_;
        r.href = runHref_;
        para_.runs.push_back(std::move(r));
        // The moved-from string is replaced so runText_ is surely empty.
        runText_ = QString();
    }

    // ---- lists --------------------------------------------------------------------------

    // The list being read, under its \listid once that is known.
    void syncList()
    {
        // A list whose \listid has not come yet stays in listLevels_; every later change copies
        // all its levels again.
        if (listId_ >= 0)
            m_.lists.insert(listId_, listLevels_);
    }

    static QString roman(int n, bool upper)
    {
        // Greedy from the largest part: 1994 gives m, cm, xc, iv, so "mcmxciv".
        static const std::pair<int, const char*> parts[] = {{1000, "m"}, {900, "cm"}, {500, "d"},
            {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"},
            {5, "v"}, {4, "iv"}, {1, "i"}};
        QString out;
        for (const auto& [value, digits] : parts) {
            while (n >= value) {
                out += QLatin1String(digits);
                n -= value;
            }
        }
        return upper ? out.toUpper() : out;
    }

    // A list number as the level's format writes it.
    static QString listNumber(int n, int format)
    {
        switch (format) {
        case 1: case 2:
            // Roman numerals only from 1 to 3999; other numbers are written in decimal.
            return n > 0 && n < 4000 ? roman(n, format == 1) : QString::number(n);
        case 3: case 4: {
            if (n <= 0)
                return QString::number(n);
            // A to Z, then AA to ZZ, and so on, as word processors count.
            const QChar letter(char16_t((format == 3 ? u'A' : u'a') + (n - 1) % 26));
            // The letter repeats once per round of 26: n = 28 gives 'B' twice, "BB".
            return QString((n - 1) / 26 + 1, letter);
        }
        case 5: {
            const int tens = n % 100;
            // 11 to 13 in the last two digits take "th": 112 gives "112th", 22 gives "22nd".
            const char* suffix = (tens >= 11 && tens <= 13) ? "th"
                : n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
            return QString::number(n) + QLatin1String(suffix);
        }
        // Numbers 0 to 9 get a leading zero, as "03".
        case 22: return n >= 0 && n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
        // Bullet and none formats write no number.
        case 23: case 255: return QString();
        default: return QString::number(n);
        }
    }

    // The label of a list paragraph that brings none of its own, from the list table: its
    // level's number counted on, the numbers of the levels below it started again.
    void addListLabel()
    {
        const int ls = para_.pp.list;
        const int level = para_.pp.level;
        // \ls goes to its override, the override to a \listid, and that to the list's levels; an
        // unknown \ls finds no list.
        const auto list = m_.lists.constFind(m_.listOverrides.value(ls, -1));
        // A level beyond the list's levels gets no label.
        if (list == m_.lists.cend() || size_t(level) >= list->size())
            return;
        // Counters are kept for at most kMaxLists overrides; paragraphs of further ones get no
        // label.
        if (listCounters_.size() >= kMaxLists && !listCounters_.contains(ls))
            return;
        std::array<int, kMaxListLevels>& counters = listCounters_[ls];
        const ListLevel& def = (*list)[size_t(level)];
        // The first paragraph at a level starts at \levelstartat, at least 1; later ones count on
        // from there.
        counters[size_t(level)] = counters[size_t(level)] > 0 ? counters[size_t(level)] + 1 : std::max(def.start, 1);
        // Deeper levels start again after a paragraph at this level.
        for (int k = level + 1; k < kMaxListLevels; ++k)
            counters[size_t(k)] = 0;
        if (def.text.isEmpty())
            return;
        // The first character is the length of the label.
        const QString pattern = def.text.mid(1, def.text.at(0).unicode());
        QString label;
        for (QChar c : pattern) {
            const int k = c.unicode();
            // A number place for a level the list lacks adds nothing.
            if (k < kMaxListLevels) {
                if (size_t(k) < list->size()) {
                    const ListLevel& other = (*list)[size_t(k)];
                    label += listNumber(counters[size_t(k)] > 0 ? counters[size_t(k)] : std::max(other.start, 1), other.format);
                }
            } else if (k >= 0x20) {
                label += c;
            }
        }
        if (def.follow == 0)
            label += u'\t';
        else if (def.follow == 1)
            label += u' ';
        if (label.isEmpty())
            return;
        Run r;
        r.text = label;
        // The label takes the formatting of the paragraph's first run, without underline.
        r.cp = para_.runs.empty() ? st_.cp : para_.runs.front().cp;
        r.cp.underline = Underline::None;
        para_.runs.insert(para_.runs.begin(), std::move(r));
    }

    // ---- paragraphs and tables ----------------------------------------------------------

    bool paraHasContent() const { return !runText_.isEmpty() || !para_.runs.empty(); }

    // A paragraph is laid out with the properties in effect where its text begins (not
    // counting its list label), as LibreOffice reads RTF: a \sa written after the text,
    // before the \par, is not the paragraph's.
    void takeParaProps()
    {
        // Properties are not taken inside the \listtext label, so the paragraph gets those in
        // effect where its own text begins.
        if (paraPropsTaken_ || st_.listText)
            return;
        para_.pp = st_.pp;
        paraPropsTaken_ = true;
    }

    void takeParagraph(std::vector<Para>& into)
    {
        flushRun();
        // A paragraph with no text takes the properties in effect at its end.
        if (!paraPropsTaken_) {
            para_.pp = st_.pp;
        } else {
            // Whether it is in a table is still taken at its end, as endParagraph decides, and a
            // \pagebb anywhere in it counts.
            para_.pp.inTable = st_.pp.inTable;
            para_.pp.breakBefore = para_.pp.breakBefore || st_.pp.breakBefore;
        }
        paraPropsTaken_ = false;
        para_.mark = st_.cp;
        // A label is made from the list table only when the writer gave none.
        if (para_.pp.list > 0 && !para_.listText)
            addListLabel();
        into.push_back(std::move(para_));
        // The next paragraph starts empty.
        para_ = Para();
        para_.pageBreakBefore = nextPageBreak_;
        nextPageBreak_ = false;
        m_.anything = true;
    }

    void endParagraph()
    {
        // \par in any destination but the body is ignored.
        if (st_.dest != Dest::Body)
            return;
        // A paragraph marked \intbl goes to the current cell.
        if (st_.pp.inTable) {
            takeParagraph(cellParas_);
            return;
        }
        // A paragraph outside a table first closes any row in progress; it is not part of that
        // row, so the row does not take it.
        if (!cellParas_.empty() || !rowCells_.empty())
            endRow(false);
        // The next row begins a new table.
        tableOpen_ = false;
        // The index is taken before the push, so it is this paragraph's place in m_.paras.
        m_.body.push_back({false, m_.paras.size()});
        takeParagraph(m_.paras);
    }

    // Ends a cell; takeCurrent: the paragraph being read belongs to it.
    void endCell(bool takeCurrent = true)
    {
        if (st_.dest != Dest::Body)
            return;
        // An empty cell still gets one empty paragraph: "\cell\cell" gives two cells of one empty
        // paragraph each.
        if (takeCurrent && (paraHasContent() || cellParas_.empty()))
            takeParagraph(cellParas_);
        // Past kMaxColumns cells, a further cell's paragraphs are added to the last cell.
        if (int(rowCells_.size()) >= kMaxColumns) {
            auto& last = rowCells_.back().paras;
            std::move(cellParas_.begin(), cellParas_.end(), std::back_inserter(last));
        } else {
            rowCells_.push_back(Cell{std::move(cellParas_)});
        }
        // The moved-from vector is cleared so the next cell surely starts empty.
        cellParas_.clear();
    }

    void endRow(bool takeCurrent = true)
    {
        // Text or paragraphs not yet in a cell become the row's last cell, as when \row comes
        // without a last \cell.
        if ((takeCurrent && paraHasContent()) || !cellParas_.empty())
            endCell(takeCurrent);
        // A \row with no cells adds nothing.
        if (rowCells_.empty())
            return;
        // Row and cell definitions stay until the next \trowd, so rows without one reuse those of
        // the row before.
        Row row = rowProps_;
        row.defs = rowDefs_;
        row.cells = std::move(rowCells_);
        rowCells_.clear();
        const qsizetype width = qsizetype(row.cells.size());
        // A new table starts when none is open or this row would take it past kMaxTableCells; the
        // tableOpen_ test comes first, so back() is only read when a table exists.
        if (!tableOpen_ || m_.tables.back().cells + width > kMaxTableCells) {
            m_.tables.emplace_back();
            m_.body.push_back({true, m_.tables.size() - 1});
            tableOpen_ = true;
        }
        Table& t = m_.tables.back();
        t.cells += width;
        t.rows.push_back(std::move(row));
        m_.anything = true;
    }

    void pageBreak()
    {
        if (st_.dest != Dest::Body)
            return;
        // The break belongs to the paragraph after it: one with text is ended first.
        if (paraHasContent()) {
            endParagraph();
            para_.pageBreakBefore = true;
        } else {
            para_.pageBreakBefore = true;
        }
    }

    // ---- tables of the header -------------------------------------------------------------

    void commitFont()
    {
        // Only a pending entry is stored, up to kMaxFonts; a repeated number replaces the earlier
        // entry.
        if (!fontCommitted_ && m_.fonts.size() < kMaxFonts) {
            Font f;
            f.name = fontName_.trimmed();
            f.codePage = fontCodePage_;
            m_.fonts.insert(fontNumber_, f);
            // A font's code page may have changed, so the cached page is looked up again.
            page_ = nullptr;
        }
        fontCommitted_ = true;
        fontName_.clear();
        fontCodePage_ = 0;
    }

    void commitColor()
    {
        // Entries past kMaxColors are dropped, but the values are still reset for the next one.
        if (int(m_.colors.size()) < kMaxColors)
            m_.colors.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
        red_ = green_ = blue_ = 0;
        colorSet_ = false;
    }

    void commitStyle(const State& s)
    {
        if (styleCommitted_)
            return;
        styleCommitted_ = true;
        // Only paragraph styles are kept; an entry with \cs, \ds or \ts is not, and a repeated
        // number replaces the earlier one.
        if (s.paraStyle && styles_.size() < kMaxStyles)
            styles_.insert(s.styleNumber, Style{s.cp, s.pp});
    }

    // ---- pictures -----------------------------------------------------------------------

    void pictureHex(char c)
    {
        const int v = hexValue(c);
        // Non-hex bytes, such as line breaks between digits, are ignored.
        if (v < 0 || pic_.tooLarge)
            return;
        if (pic_.nibble < 0) {
            pic_.nibble = v;
            return;
        }
        // The cap is checked before a byte is added, so the data never passes kMaxPictureBytes.
        if (pic_.data.size() >= kMaxPictureBytes) {
            pic_.tooLarge = true;
            return;
        }
        pic_.data.append(char(pic_.nibble * 16 + v));
        pic_.nibble = -1;
    }

    void finishPicture(const State& inner)
    {
        // pic_ is reset before anything else, so the next \pict starts clean whatever happens to
        // this one.
        PictureBuild pic = std::move(pic_);
        pic_ = PictureBuild();
        if (pic.kind == 0) {
            ++skippedPictures_;
            return;
        }
        if (pic.tooLarge) {
            ++brokenPictures_;
            return;
        }
        QBuffer buffer(&pic.data);
        buffer.open(QIODevice::ReadOnly);
        // The format comes from the blip word, not from the data.
        QImageReader reader(&buffer, pic.kind == 1 ? "png" : "jpeg");
        // The limit is in MiB; the reader refuses a picture that would take more.
        reader.setAllocationLimit(options_.pictureAllocationLimitMiB);
        // Many pictures together may not take more than the budget either.
        const QSize size = reader.size();
        // The size comes from the header without decoding, estimated at 4 bytes a pixel: 2000 ×
        // 1500 pixels count as 12000000 bytes.
        const qint64 bytes = qint64(std::max(size.width(), 0)) * std::max(size.height(), 0) * 4;
        // The estimate is checked against the budget before decoding.
        if (pictureBytes_ + bytes > kMaxAllPicturesBytes) {
            ++brokenPictures_;
            return;
        }
        QImage image;
        if (!reader.read(&image) || image.isNull()) {
            ++brokenPictures_;
            return;
        }
        // After decoding, the real size is counted against the budget.
        pictureBytes_ += image.sizeInBytes();
        if (pictureBytes_ > kMaxAllPicturesBytes) {
            ++brokenPictures_;
            return;
        }
        Picture out;
        out.image = std::move(image);
        // Scales are clamped to 1 to 1000 percent.
        const double scalex = std::clamp(pic.scalex, 1, 1000) / 100.0;
        const double scaley = std::clamp(pic.scaley, 1, 1000) / 100.0;
        // Without a goal size the picture is shown at 96 dpi: 15 twips a pixel.
        out.width = (pic.goalw > 0 ? pic.goalw : out.image.width() * 15.0) * scalex;
        out.height = (pic.goalh > 0 ? pic.goalh : out.image.height() * 15.0) * scaley;
        // Neither side is shown larger than kMaxTwips.
        out.width = std::min<double>(out.width, kMaxTwips);
        out.height = std::min<double>(out.height, kMaxTwips);
        m_.pictures.push_back(std::move(out));
        // A hidden picture is stored but gets no run.
        if (inner.cp.hidden)
            return;
        // Text before the picture ends its run, so the picture comes after it.
        flushRun();
        Run r;
        r.cp = inner.cp;
        r.href = inner.href;
        r.picture = int(m_.pictures.size() - 1);
        // A picture can be a paragraph's first content, so it fixes the paragraph's properties as
        // text would.
        takeParaProps();
        para_.runs.push_back(std::move(r));
    }

    void skipBinary(int n)
    {
        // The count is clamped to 0 and to the bytes left.
        const qsizetype count = std::min<qsizetype>(std::max(n, 0), end_ - p_);
        // \bin data inside a picture is raw bytes, added whole, or the picture is marked too
        // large.
        if (st_.dest == Dest::Picture && !pic_.tooLarge) {
            if (pic_.data.size() + count > kMaxPictureBytes)
                pic_.tooLarge = true;
            else
                pic_.data.append(p_, count);
        }
        // The bytes are passed over in every destination, so braces and backslashes among them are
        // not read.
        p_ += count;
    }

    // ---- control words ------------------------------------------------------------------

    void setDest(Dest d) { st_.dest = d; }

    void handleWord(std::string_view word, bool hasParam, int value)
    {
        // A control word ends any pending lead byte.
        pendingLead_ = -1;
        const auto& table = keywords();
        const auto it = table.find(word);
        // \* applies to this word only.
        const bool star = star_;
        star_ = false;
        // An unknown word counts as a fallback character; otherwise, after \*, it makes its group
        // a skipped destination; otherwise it is ignored.
        if (it == table.end()) {
            if (ucSkip_ > 0)
                --ucSkip_;
            else if (star && st_.dest != Dest::Skip)
                setDest(Dest::Skip);
            return;
        }
        const Kw kw = it->second.kw;
        // \bin is handled even in a skipped destination, since its bytes must be passed over in
        // any case.
        if (kw == Kw::Bin) {
            if (ucSkip_ > 0)
                --ucSkip_;
            skipBinary(hasParam ? value : 0);
            return;
        }
        if (kw == Kw::Ud && st_.inUpr) {
            st_.dest = st_.uprDest;
            return;
        }
        // In a skipped destination all other words are ignored.
        if (st_.dest == Dest::Skip)
            return;
        // A known word is also one fallback character.
        if (ucSkip_ > 0) {
            --ucSkip_;
            return;
        }
        // A word without a number means on, or 1: \b turns bold on, \b0 off.
        const int param = hasParam ? value : 1;
        const bool on = !hasParam || value != 0;
        switch (kw) {
        case Kw::Rtf: case Kw::Ansi: case Kw::Ud: break;
        case Kw::Upr:
            st_.inUpr = true;
            st_.uprDest = st_.dest;
            setDest(Dest::Skip);
            break;
        case Kw::Mac: docCodePage_ = 10000; break;
        case Kw::Pc: docCodePage_ = 437; break;
        case Kw::Pca: docCodePage_ = 850; break;
        case Kw::AnsiCpg:
            // Only numbers from 1 to 99999 change the document code page.
            if (hasParam && value > 0 && value < 100000)
                docCodePage_ = value;
            break;
        // A new default font can mean a new code page.
        case Kw::Deff: m_.defaultFont = param; page_ = nullptr; break;
        case Kw::Uc: st_.uc = std::clamp(value, 0, kMaxUc); break;
        case Kw::U:
            addUnicode(value);
            ucSkip_ = st_.uc;
            break;
        // No font entry is pending when the table begins.
        case Kw::FontTbl: setDest(Dest::FontTable); fontCommitted_ = true; break;
        case Kw::ColorTbl: setDest(Dest::ColorTable); break;
        case Kw::StyleSheet: setDest(Dest::StyleSheet); break;
        case Kw::SkipDest: setDest(Dest::Skip); break;
        case Kw::Pict:
            // Outside the body, \pict changes nothing.
            if (st_.dest == Dest::Body) {
                setDest(Dest::Picture);
                pic_ = PictureBuild();
            }
            break;
        // \shppict is read, so its \pict is the one shown, while \nonshppict is a skipped
        // destination.
        case Kw::ShpPict: break;
        case Kw::Listtext:
            // The label group: its text is the paragraph's list label.
            if (st_.dest == Dest::Body) {
                st_.listText = true;
                para_.listText = true;
                listTextBegun_ = false;
            }
            break;
        case Kw::DefTab:
            // Only a positive value counts, capped at kMaxTwips.
            if (hasParam && value > 0)
                m_.defaultTab = std::min(value, kMaxTwips);
            break;
        // Both tables use the same destination; overrideTable_ tells them apart.
        case Kw::ListTable: setDest(Dest::ListTable); overrideTable_ = false; break;
        case Kw::ListOverrideTable: setDest(Dest::ListTable); overrideTable_ = true; break;
        case Kw::List:
            // A \list starts a new set of levels; its \listid comes later.
            if (st_.dest == Dest::ListTable && !overrideTable_) {
                listLevels_.clear();
                listId_ = -1;
            }
            break;
        case Kw::ListLevel:
            // Levels past kMaxListLevels are ignored.
            if (st_.dest == Dest::ListTable && !overrideTable_ && listLevels_.size() < size_t(kMaxListLevels)) {
                listLevels_.emplace_back();
                syncList();
            }
            break;
        case Kw::LevelNfc: case Kw::LevelStartAt: case Kw::LevelFollow:
            // These settings go to the last level started.
            if (st_.dest == Dest::ListTable && !overrideTable_ && !listLevels_.empty()) {
                ListLevel& l = listLevels_.back();
                if (kw == Kw::LevelNfc)
                    l.format = std::clamp(value, 0, 255);
                else if (kw == Kw::LevelStartAt)
                    l.start = std::clamp(value, 0, 32767);
                else
                    l.follow = std::clamp(value, 0, 2);
                syncList();
            }
            break;
        case Kw::LevelText:
            // The label text is gathered in the LevelText destination, starting empty.
            if (st_.dest == Dest::ListTable && !overrideTable_ && !listLevels_.empty()) {
                listLevels_.back().text.clear();
                setDest(Dest::LevelText);
            }
            break;
        case Kw::ListId:
            if (st_.dest != Dest::ListTable)
                break;
            // In the override table \listid names the list the override uses; in the list table it
            // is the list's own id.
            if (overrideTable_) {
                overrideList_ = value;
            } else if (m_.lists.size() < kMaxLists) {
                listId_ = value;
                syncList();
            }
            break;
        case Kw::ListOverride:
            // An override without a \listid maps to list 0, which names no list.
            if (st_.dest == Dest::ListTable)
                overrideList_ = 0;
            break;
        case Kw::Ls:
            if (st_.dest == Dest::ListTable) {
                // In the override table \ls numbers the override; elsewhere it puts the paragraph
                // in that override's list.
                if (overrideTable_ && value > 0 && m_.listOverrides.size() < kMaxLists)
                    m_.listOverrides.insert(value, overrideList_);
            } else {
                st_.pp.list = std::max(value, 0);
            }
            break;
        case Kw::Ilvl:
            // \ilvl only sets the paragraph's level outside the list tables.
            if (st_.dest != Dest::ListTable)
                st_.pp.level = std::clamp(value, 0, kMaxListLevels - 1);
            break;
        case Kw::Field:
            // Each field gets a slot for its instruction, up to 1 << 20 fields.
            if (st_.dest == Dest::Body && fields_.size() < (1u << 20)) {
                st_.field = int(fields_.size());
                fields_.emplace_back();
            }
            break;
        case Kw::FldInst:
            // An instruction outside a body field is skipped.
            setDest(st_.dest == Dest::Body && st_.field >= 0 ? Dest::FieldInst : Dest::Skip);
            break;
        case Kw::FldRslt:
            // The instruction is complete once the result begins; a HYPERLINK target becomes the
            // link of the result's text until its group closes.
            if (st_.dest == Dest::Body && st_.field >= 0) {
                const QString target = hyperlinkTarget(fields_[size_t(st_.field)]);
                if (!target.isEmpty())
                    st_.href = target;
            }
            break;
        default:
            handleFormatting(kw, it->second.symbol, hasParam, value, param, on);
            break;
        }
    }

    void handleFormatting(Kw kw, char16_t symbol, bool hasParam, int value, int param, bool on)
    {
        CharProps& cp = st_.cp;
        ParaProps& pp = st_.pp;
        switch (kw) {
        // \plain resets the character format, font included.
        case Kw::Plain: cp = CharProps(); break;
        case Kw::B: cp.bold = on; break;
        case Kw::I: cp.italic = on; break;
        case Kw::Ul: cp.underline = on ? Underline::Single : Underline::None; break;
        case Kw::UlDb: cp.underline = on ? Underline::Double : Underline::None; break;
        case Kw::UlW: cp.underline = on ? Underline::Word : Underline::None; break;
        case Kw::UlD: cp.underline = on ? Underline::Dotted : Underline::None; break;
        case Kw::UlDash: cp.underline = on ? Underline::Dashed : Underline::None; break;
        case Kw::UlWave: cp.underline = on ? Underline::Wave : Underline::None; break;
        case Kw::UlTh: cp.underline = on ? Underline::Thick : Underline::None; break;
        case Kw::UlNone: cp.underline = Underline::None; break;
        case Kw::Strike: cp.strike = on; break;
        case Kw::Scaps: cp.smallCaps = on; break;
        case Kw::Caps: cp.allCaps = on; break;
        case Kw::Super: cp.vertical = 1; break;
        case Kw::Sub: cp.vertical = -1; break;
        case Kw::NoSupersub: cp.vertical = 0; break;
        case Kw::Up: cp.vertical = value != 0 || !hasParam ? 1 : 0; break;
        case Kw::Dn: cp.vertical = value != 0 || !hasParam ? -1 : 0; break;
        case Kw::V: cp.hidden = on; break;
        case Kw::F:
            // In the font table \f stores the previous entry and starts a new one, so entries
            // without a ';' are still stored.
            if (st_.dest == Dest::FontTable || st_.dest == Dest::FontEntry) {
                commitFont();
                fontNumber_ = param;
                fontCommitted_ = false;
            } else {
                cp.font = std::max(param, 0);
            }
            break;
        // An unknown charset gives 0, which leaves the font on the document code page.
        case Kw::FCharset: fontCodePage_ = codePageOfCharset(value); break;
        case Kw::Cpg:
            if (hasParam && value > 0 && value < 100000)
                fontCodePage_ = value;
            break;
        // A missing or non-positive size gives 24 half points; sizes are capped at 3276.
        case Kw::Fs: cp.halfPoints = hasParam && value > 0 ? std::min(value, 3276) : 24; break;
        case Kw::Cf: cp.fg = std::max(param, 0); break;
        case Kw::Cb: cp.bg = std::max(param, 0); break;
        case Kw::Red: red_ = std::clamp(value, 0, 255); colorSet_ = true; break;
        case Kw::Green: green_ = std::clamp(value, 0, 255); colorSet_ = true; break;
        case Kw::Blue: blue_ = std::clamp(value, 0, 255); colorSet_ = true; break;
        // \pard resets everything, \intbl included, which is why table paragraphs repeat \intbl
        // after it.
        case Kw::Pard: pp = ParaProps(); break;
        case Kw::Ql: pp.align = Align::Left; break;
        case Kw::Qc: pp.align = Align::Center; break;
        case Kw::Qr: pp.align = Align::Right; break;
        case Kw::Qj: pp.align = Align::Justify; break;
        case Kw::Li: pp.left = clampTwips(value); break;
        case Kw::Ri: pp.right = clampTwips(value); break;
        case Kw::Fi: pp.first = clampTwips(value); break;
        case Kw::Sb: pp.before = std::clamp(value, 0, kMaxTwips); break;
        case Kw::Sa: pp.after = std::clamp(value, 0, kMaxTwips); break;
        case Kw::Sl: pp.lineSpacing = clampTwips(value); break;
        case Kw::SlMult: pp.lineMultiple = on; break;
        // A tab kind applies to the next \tx only: "\tqr\tx5000\tx6000" gives a right stop at 5000
        // and a left one at 6000.
        case Kw::Tqc: pp.nextTab = TabKind::Center; break;
        case Kw::Tqr: pp.nextTab = TabKind::Right; break;
        case Kw::Tqdec: pp.nextTab = TabKind::Decimal; break;
        case Kw::Tx:
            // At most kMaxTabs stops; the kind is reset either way.
            if (pp.tabs.size() < kMaxTabs)
                pp.tabs.append(TabStop{std::clamp(value, 0, kMaxTwips), pp.nextTab});
            pp.nextTab = TabKind::Left;
            break;
        case Kw::InTbl: pp.inTable = on; break;
        case Kw::PageBB: pp.breakBefore = on; break;
        case Kw::S:
            // In a stylesheet entry \s numbers the entry; in the body it applies the stored style
            // but keeps whether the paragraph is in a table.
            if (st_.dest == Dest::StyleEntry) {
                st_.styleNumber = param;
                st_.paraStyle = true;
            } else if (st_.dest == Dest::Body) {
                const auto it = styles_.constFind(param);
                if (it != styles_.cend()) {
                    const bool inTable = pp.inTable;
                    pp = it->pp;
                    pp.inTable = inTable;
                    cp = it->cp;
                }
            }
            break;
        case Kw::Cs: case Kw::Ds: case Kw::Ts:
            // Character, section and table styles are read but not kept.
            if (st_.dest == Dest::StyleEntry)
                st_.paraStyle = false;
            break;
        case Kw::Par: endParagraph(); break;
        case Kw::Sect: endParagraph(); break;
        case Kw::Page: pageBreak(); break;
        case Kw::Line: addChar(QChar(0x2028)); break;
        case Kw::Tab: addChar(QChar(u'\t')); break;
        case Kw::Cell: endCell(); break;
        case Kw::Row: if (st_.dest == Dest::Body) endRow(); break;
        // A nested cell becomes a tab and a nested row a paragraph end, so a nested table becomes
        // tab-separated text.
        case Kw::NestCell: addChar(QChar(u'\t')); break;
        case Kw::NestRow: endParagraph(); break;
        case Kw::Symbol: addChar(QChar(symbol)); break;
        case Kw::Trowd:
            // A new row definition clears the cell definitions and the row properties.
            rowDefs_.clear();
            cellDef_ = CellDef();
            rowProps_ = Row();
            break;
        case Kw::Cellx:
            // The words since the last \cellx belong to this cell:
            // "\clvertalc\cellx2000\cellx4000" gives a centred cell ending at 2000, then a
            // top-aligned one ending at 4000.
            cellDef_.right = clampTwips(value);
            // Definitions past kMaxColumns are dropped.
            if (int(rowDefs_.size()) < kMaxColumns)
                rowDefs_.push_back(cellDef_);
            cellDef_ = CellDef();
            break;
        case Kw::ClMgf: cellDef_.hmerge = Merge::First; break;
        case Kw::ClMrg: cellDef_.hmerge = Merge::Continue; break;
        case Kw::ClVmgf: cellDef_.vmerge = Merge::First; break;
        case Kw::ClVmrg: cellDef_.vmerge = Merge::Continue; break;
        case Kw::ClVertT: cellDef_.valign = VAlign::Top; break;
        case Kw::ClVertC: cellDef_.valign = VAlign::Center; break;
        case Kw::ClVertB: cellDef_.valign = VAlign::Bottom; break;
        case Kw::ClCbPat: cellDef_.shading = std::max(value, 0); break;
        // Each border word counts one; \brdrnone after it takes that one back.
        case Kw::ClBorder: ++cellDef_.borders; lastBorderIsCell_ = true; break;
        case Kw::TrBorder: ++rowBorders_; lastBorderIsCell_ = false; rowProps_.borders = true; break;
        case Kw::BrdrNone:
            if (lastBorderIsCell_ && cellDef_.borders > 0)
                --cellDef_.borders;
            else if (!lastBorderIsCell_ && rowBorders_ > 0 && --rowBorders_ == 0)
                rowProps_.borders = false;
            break;
        case Kw::Trqc: rowProps_.align = Align::Center; break;
        case Kw::Trqr: rowProps_.align = Align::Right; break;
        case Kw::Trql: rowProps_.align = Align::Left; break;
        case Kw::TrLeft: rowProps_.left = clampTwips(value); break;
        case Kw::TrGaph: rowProps_.gap = std::clamp(value, 0, 1440); break;
        // symbol & 3 keeps the index within the four padding sides.
        case Kw::ClPad: cellDef_.padding[symbol & 3] = std::clamp(value, 0, 1440); break;
        case Kw::TrPadd: rowProps_.padding[symbol & 3] = std::clamp(value, 0, 1440); break;
        // The last blip word in the picture sets its kind.
        case Kw::PngBlip: pic_.kind = 1; break;
        case Kw::JpegBlip: pic_.kind = 2; break;
        case Kw::OtherBlip: pic_.kind = 0; break;
        case Kw::PicW: pic_.picw = std::clamp(value, 0, kMaxTwips); break;
        case Kw::PicH: pic_.pich = std::clamp(value, 0, kMaxTwips); break;
        case Kw::PicWGoal: pic_.goalw = std::clamp(value, 0, kMaxTwips); break;
        case Kw::PicHGoal: pic_.goalh = std::clamp(value, 0, kMaxTwips); break;
        // Scales are stored as given and clamped in finishPicture.
        case Kw::PicScaleX: pic_.scalex = value; break;
        case Kw::PicScaleY: pic_.scaley = value; break;
        default: break;
        }
    }

    void finish()
    {
        // A document may end without closing its groups; what was read still counts.
        while (!stack_.empty() && st_.dest != Dest::Body) {
            st_ = std::move(stack_.back());
            stack_.pop_back();
        }
        // The state is forced to the body in case no group on the stack was.
        st_.dest = Dest::Body;
        if (paraHasContent()) {
            // Pending text in a table closes its row; other text is a last paragraph.
            if (st_.pp.inTable) {
                endRow();
            } else {
                endParagraph();
            }
        }
        // Cells left without a \row still become a row.
        if (!cellParas_.empty() || !rowCells_.empty())
            endRow();
        if (skippedPictures_ > 0)
            m_.notes << QStringLiteral("%1 picture(s) in a format other than PNG or JPEG were skipped.").arg(skippedPictures_);
        if (brokenPictures_ > 0)
            m_.notes << QStringLiteral("%1 picture(s) could not be decoded and were skipped.").arg(brokenPictures_);
    }
};

} // namespace

// Reads data into model by adding to it; what model already holds is not cleared.
void parse(const QByteArray& data, Model& model, const ReadOptions& options)
{
    Parser(data, model, options).run();
}

}
