#pragma once
// TForm010 "EK-Preis verwalten": the purchase prices of every listed article, typed into the one
// editable column, saved, deleted all at once, or replaced from a CSV file.
#include "administration/einkaufspreise.h"

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace administration::ui {

// Column 4 of the purchase-price grid: a line edit with the "Gleitkomma" key filter; Enter
// formats a number; the cell is drawn yellow, bold and right-aligned, a number formatted.
class PriceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QLineEdit* openEditor() const { return editor_; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    mutable QPointer<QLineEdit> editor_;
};

// The grid: an open editor can be committed before its text is used.
class PriceGrid : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
    // The editor of the price cell being edited; null when none is open.
    QLineEdit* openEditor() const;
    void commitOpenEditor();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TForm010 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFormNr = 10;

    // Creates and shows the form; its activation, and with it the first reading, runs now.
    static TForm010* create(QWidget* owner);

    // The routines of the form.
    void FormActivate();
    void Lese_Daten();
    // False when a cell is no number (the message names the article) or a write failed.
    bool Speichere_Preise();
    void Loesche_Preise_aus_Tabelle();
    void Loesche_Preise();
    void Pruefe_ob_Aenderungen();
    void Import_Preise_aus_Datei();

    void Button01Click();
    void Button80Click();
    void Button88Click();
    void Button89Click();

    // For tests and the frame.
    PriceGrid* grid() const { return StringGrid1; }
    QPushButton* button(const QString& name) const;
    const std::vector<TCellDatenSet>& cellData() const { return VCellDaten; }
    const PurchasePriceKeys& keys() const { return keys_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit TForm010(QWidget* owner);
    void Init_MaskText();
    void Init_Button();
    void Init_StringGrid1();
    void setBusy(bool busy);
    // Lets pending window messages through; false when the form has ended meanwhile.
    bool letMessagesThrough();
    QString cellText(int row) const;
    void setCellText(int row, const QString& text);
    void goToFirstPrice();
    void reloadPrices();

    bool MaskReadOK = false;
    bool WDatenGelesen = false;
    bool closed_ = false;
    bool busy_ = false;
    PurchasePriceKeys keys_;
    std::vector<TCellDatenSet> VCellDaten; // row r of the grid is entry r - 1

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    PriceGrid* StringGrid1 = nullptr;
    PriceDelegate* delegate_ = nullptr;
    QWidget* panel_ = nullptr;
    QPushButton* Button01 = nullptr;
    QPushButton* Button80 = nullptr;
    QPushButton* Button88 = nullptr;
    QPushButton* Button89 = nullptr;
};

// Registers the form with the navigation (form number 10).
void registerEinkaufspreiseForm(QWidget* mainWindow);

} // namespace administration::ui
