#pragma once
// Form navigation and the wait dialog.
//
// Forms are opened by number and return through a stack of caller numbers: opening pushes the
// caller, a closing form pops the top and the form found there is created anew (it reads its
// data again) or the main window is shown again. Numbers chosen while the start-up data are
// still loading are held and the wait dialog opens the last of them once loading has finished.
// 1 is the main window, 100 an external program.
//
// The forms themselves are widgets: the user-interface layer registers a creator per form
// number and gives access to the main window; this unit holds only the logic.
#include <QString>

#include <array>
#include <functional>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Module-level state (positions 1..99 and 1..999; position 0 is unused)

inline std::array<int, 100> FromMask{};
inline int ActMaskNr = 0;
inline std::array<int, 1000> HoldMask{};
inline int ActHoldNr = 0;
inline std::array<QString, 100> SaveData{};
inline int SaveDataMaxNr = 0;

// The wait dialog's state.
namespace Unit080 {
inline QString VMeldung; // text type shown
inline const bool* VBool = nullptr; // flag awaited
inline int VInterval = 1000;
inline bool VAktiv = false; // a wait dialog is shown and has not closed yet
} // namespace Unit080

void Init_FromMask();
void Init_HoldMask();
void Init_HoldMaskItem();
void Init_SaveData();
void Init_SaveDataItem();

// Opens form WFormNr for the caller WActFormNr.
void Activate_Form(int WFormNr, int WActFormNr);
// A closing form's own number: returns to the form on top of the stack.
void StartFormAtClose(int WActMaskNr);
// Pops the stack down to the entry with that number (which stays on top).
void InitFromMaskUntil(int WActMaskNr);
// Opens the form held last and drops the others.
void Start_HoldMask();
// Yes when the choice was handed to the wait dialog; No when the flag is already set (the
// caller then acts at once).
bool Meldung(int WFormNr, const QString& WMeldung, const bool* WPointer, int WInterval);

namespace core {

inline constexpr int kMaxFormStack = 99;
inline constexpr int kMaxHoldMask = 999;
inline constexpr int kExternalProgram = 100;
inline constexpr int kWaitDialog = 80;

// Pushes a form number; a full stack refuses (false) rather than write past its end.
bool pushForm(int formNr);
// Holds a number chosen while loading; when the list is full the last entry takes it, since
// only the last one is ever opened.
void holdForm(int formNr);

// What the navigation needs of the main window; installed with the main window.
struct MainWindowAccess {
    std::function<bool()> isVisible;
    std::function<void()> show;
    std::function<void()> hide;
    std::function<void()> focus;
};
void setMainWindowAccess(MainWindowAccess access);

// Creates and shows a form (owned by the main window) and answers how to close it again.
using FormCloser = std::function<void()>;
using FormCreator = std::function<FormCloser()>;
// A creator per form number (2 to 12, the configurator 6, the printout 8, the wait dialog 80).
void registerForm(int formNr, FormCreator creator);
bool hasForm(int formNr);
// Creates the form when a creator is registered; an empty closer otherwise.
FormCloser createForm(int formNr);

// The frame every working form follows: activation clears Modul_End; closing sets it and
// returns through the stack.
void formActivated();
void formClosed(int ownFormNr);
// A form that opens its successor itself: pushes its own number, creates the successor and
// answers whether one was created. The caller closes itself afterwards.
bool handOver(int ownFormNr, int successorFormNr);

// The wait dialog: its texts, and what its timer and its closing do.
struct WaitDialogText {
    bool hasCaption = false;
    QString caption; // the design caption "M." without a caption row
    std::array<QString, 4> labels; // lines 2 to 5; empty = hidden
    int shownCount = 0; // rows shown (a repeated line number counts again)
    std::vector<QString> shown; // their texts, for the widest label
};
WaitDialogText readWaitDialogText(const QString& textType);
bool waitDialogShouldClose();
// The dialog has closed: the held form opens once loading has finished; when the program is
// ending the held numbers are dropped.
void waitDialogClosed();

} // namespace core
