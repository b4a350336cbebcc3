/*
 * Builds and fills the information box: a fixed picture area, a grid of four caption and value
 * rows, and a centred, wrapping text below. The constructor creates each value label with its own
 * object name as its text. FormCreate loads the maker picture, applies the mask texts and buttons,
 * and then reads the information texts from the database. A label takes a read text only when that
 * entry is present, so an absent entry leaves the label as it was built.
 */
#include "administration/ui/information_form.h"

#include "administration/information.h"
#include "core/base/database.h"
#include "core/base/key_generators.h"
#include "core/base/record_fields.h"
#include "core/base/stamps.h"
#include "core/bild.h"
#include "core/maker.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace administration::ui {

TForm011::TForm011(QWidget* owner)
    : AdminForm(11, owner)
{
    setWindowTitle(windowTitle() + QStringLiteral("  "));
    auto* layout = new QVBoxLayout(body());
    Image1 = new QLabel(body());
    Image1->setObjectName(QStringLiteral("Image1"));
    // QLabel does not scale its pixmap by default, so a picture larger than 500 by 279 is cut at
    // the right and bottom, with its top-left corner kept by the alignment.
    Image1->setFixedSize(500, 279);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // Value labels are bold and plain text, so a read entry that contains markup is shown
    // literally.
    auto value = [&](const char* name) {
        auto* l = new QLabel(QString::fromLatin1(name), body());
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    const std::pair<const char*, const char*> captions[] = {{"Label1", "Telefon"},
                                                            {"Label2", "Telefax"},
                                                            {"Label3", "E-Mail"},
                                                            {"Label4", "Internet"}};
    QLabel** values[] = {&Label50, &Label51, &Label52, &Label53};
    const char* valueNames[] = {"Label50", "Label51", "Label52", "Label53"};
    // Row i holds caption i, right-aligned in column 0, and value label i in column 1.
    for (int i = 0; i < 4; ++i) {
        QLabel* caption = maskLabel(captions[i].first, captions[i].second);
        // Replaces the mask label's text with the caption and a colon, for example "Telefon:".
        caption->setText(QString::fromUtf8(captions[i].second) + QLatin1Char(':'));
        grid->addWidget(caption, i, 0, Qt::AlignRight);
        *values[i] = value(valueNames[i]);
        grid->addWidget(*values[i], i, 1);
    }
    Label5 = value("Label5");
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setWordWrap(true);
    layout->addWidget(Label5);
    addButton(QStringLiteral("Button80"), QStringLiteral("&Hauptmenü"), &TForm011::Button80Click);
}

void TForm011::FormCreate()
{
    // The picture never stops the rest: one that cannot be loaded leaves the area empty.
    QImage picture;
    Lese_Bild_DAO(kMakerPicture, QString(), picture);
    Image1->setPixmap(QPixmap::fromImage(picture));
    Init_MaskText();
    Init_Button();
    // Without a database the value labels keep the texts they were given at construction.
    if (!DBK)
        return;
    const InformationTexts texts = Lese_Daten(*DBK);
    const std::pair<QLabel*, const std::optional<QString>*> shown[] = {{Label50, &texts.telefon},
                                                                       {Label51, &texts.fax},
                                                                       {Label52, &texts.email},
                                                                       {Label53, &texts.internet},
                                                                       {Label5, &texts.copyright}};
    // Each pair points into texts, which lives until the end of this method; an empty optional
    // skips its label.
    for (const auto& [label, text] : shown)
        if (*text)
            label->setText(**text);
}

void TForm011::Button80Click()
{
    backToMain();
}

} // namespace administration::ui
