#pragma once
// The configurator form: the open project's light bands as tabs, the option lists, the bill
// of materials and the buttons. It shows what the configurator core decides (Konfigurator::
// view) and hands the user's actions to it.
#include "configurator/konfigurator.h"
#include "configurator/ui/stueckliste_grid.h"
#include "configurator/ui/up_down_buttons.h"
#include "core/ui/event_handler.h"
#include "core/ui/form_activation.h"
#include "core/ui/form_window.h"

#include <QWidget>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace configurator::ui {

class OptionListBox;

class TForm006 : public QWidget {
    Q_OBJECT
public:
    // Creates, shows and activates the form for the open project (VProjekt).
    static TForm006* create(QWidget* owner);

    Konfigurator& konfigurator() { return *core_; }
    QTabBar* tabs() const { return tabControl_; }
    QTableWidget* grid() const { return grid_; }
    // The button the core names; a name the window does not know is reported as a fault.
    QPushButton* button(const QString& name) const;

    // Draws the core's state.
    void showFormView();
    void FormActivate(core::ui::Activation how);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TForm006(QWidget* owner);
    void buildLayout();
    // Runs one of the form's handlers through the program's one entry, then draws the core's
    // state: after an error too, so that the window shows what the band holds.
    template <class Handler> void run(Handler&& handler)
    {
        core::ui::runHandler(std::forward<Handler>(handler));
        showFormView();
    }
    // The size for the screen's work area, then centred on it.
    void fitToScreen();
    void Button80Click();
    // The option lists and the band-definition edits as the chain left them; no handler runs.
    void showChain();
    // The user's clicks into the option lists go to the core.
    void connectLists();
    // The control the core names (for its caption, its place or the focus). The form's own
    // controls are its members; a name without a control is a fault, reported as one.
    QWidget* namedControl(const QString& name) const;
    void Button81Click();
    void Button01Click();
    // The band-definition edits with what the chain keeps of each.
    struct BandEdit {
        QLineEdit* edit;
        DefinitionEdit ChainView::*shows;
    };
    std::array<BandEdit, 6> bandEdits() const;
    // The band-definition edits: what the user typed goes to the core before a check runs.
    void wireBandEdits();
    void takeEditTexts();
    void runCheck(QLineEdit* edit);
    // Enter, focus-out and clicks of the band-definition edits; true when the event is taken.
    bool bandEditEvent(QLineEdit* edit, QEvent* event);
    // ---- bill of materials and prices
    void connectPriceControls();
    void showPriceControls();

    std::unique_ptr<Konfigurator> core_;
    QGroupBox* groupBox1_ = nullptr;
    QTabBar* tabControl_ = nullptr;
    PartsListGrid* grid_ = nullptr;
    core::ui::ContentScrollArea* scroll_ = nullptr;
    QWidget* panel4_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit3_ = nullptr;
    // The series box and the option lists, each with the list of the chain it shows.
    QComboBox* comboBox1_ = nullptr;
    std::vector<std::pair<OptionList ChainView::*, OptionListBox*>> lists_;
    std::array<QLabel*, 3> images_{}; // Image1..3
    // The band definition.
    QLineEdit* anzLBEdit_ = nullptr;
    QLineEdit* anzEinheitenEdit_ = nullptr;
    QLineEdit* blindeinheitenEdit_ = nullptr;
    QLineEdit* maxLangLBEdit_ = nullptr;
    QLineEdit* laengeEinheitenEdit_ = nullptr;
    QLineEdit* tragschienenEinheitenEdit_ = nullptr;
    UpDownButtons* upDown1_ = nullptr;
    UpDownButtons* einheitenC_ = nullptr;
    UpDownButtons* blindeinheitenUpDown_ = nullptr;
    bool closed_ = false;
    core::ui::FormActivation* activation_ = nullptr;
    // ---- bill of materials and prices
    std::vector<QLabel*> levelLabels_;
    QWidget* panel1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    UpDownButtons* upDown2_ = nullptr;
    QCheckBox* checkBox1_ = nullptr;
};

// Installs the form as form 6 of the navigation; the main window owns it.
void installForm006(QWidget* mainWindow);

} // namespace configurator::ui
