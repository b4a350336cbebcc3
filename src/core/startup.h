#pragma once
// Start-up, first-activation loading and shutdown of the core units, the hand-over of the
// install-time settings, the maker's own customer row, and the main window's geometry rules.
#include <QRect>
#include <QSize>
#include <QString>

// Module-level state of the project unit and the program unit.
inline bool Unit098_Projekt_Second = false; // the loaded flag
inline bool VItemSelected = false;
inline bool VChkItemSelected = false;
inline int KDID_Halvex = 0;
inline QString KDIDStr_Halvex;
inline QString VTarifexPath, VTarifexParam;
inline QString VRefrinoPath, VRefrinoParam;
inline QString VExecAndWaitPath, VExecAndWaitParam;
inline QString VPKomIDStr, VFIDStr, VFKomIDStr, VKDIDStr, VKDKomIDStr;
struct TColRow {
    int Col = -1;
    int Row = -1;
};
inline TColRow VColRow;

void Init_Unit098_Projekt_Variables();
// Settings file, database, hand-overs, language, main-menu mask, empty lists. Throws
// platform::DbError when the database cannot be opened.
void Init_Unit098_Projekt_First();
// The first-activation loading; returns at once when it has run or is running.
void Init_Unit098_Projekt_Second();
void Exit_Unit098_Projekt();

void Init_Unit098_PGM();
void Init_Unit098_PGM_Variable();
void Exit_Unit098_PGM();
void Lese_KDIDStr_Halvex();

inline const QString kMissingProgramMessage =
    QStringLiteral("Program \"&1\" could not be found!  Please call Halvex Didirezu.");

namespace core {

// Steps of the loading, for tests: each is called only while the program is not ending.
struct LoadSteps {
    void (*masks)();
    void (*grids)();
    void (*settings)();
    void (*values)();
    void (*bomDefinitions)();
};
LoadSteps& loadSteps();

// The logo folder and the stored logo value joined with exactly one backslash; the folder
// alone for an empty value. A value that already begins with the folder (the hand-over ran
// before but the settings file could not be changed) is kept as it is.
QString joinLogoFolder(const QString& folder, const QString& stored);

// Where a sibling program is looked for: DatenPfad, a separator, the file name.
QString siblingPath(const QString& dataFolder, const QString& fileName);

// Rounding of the window margins: halves to the even neighbour.
int roundHalfEven(double value);

struct Margins {
    int top = 0, bottom = 0, left = 0, right = 0;
};
// 1.5 % of the work area's height at top and bottom, 2 % of its width at the sides.
Margins windowMargins(int workWidth, int workHeight);

// The picture fitted into aw x ah keeping its proportions (0 x 0 when nothing fits).
QSize fitPicture(int aw, int ah, QSize picture);

// The main window's place and its picture area, computed the way every activation does it.
struct MainWindowLayout {
    QRect window;   // client geometry in work-area coordinates
    QRect image;    // picture control inside the client area
    QSize drawn;    // size the picture is drawn in
};
// `menuHeight` is the part of the client area above the picture area, `statusHeight` the
// status bar's height; a null `picture` means no picture is loaded.
MainWindowLayout layoutMainWindow(QSize workArea, int menuHeight, int statusHeight, QSize picture);

} // namespace core
