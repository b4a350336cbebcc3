// The bill of materials of the current band: its lines from the parts list of the band's
// article and the bill-of-materials definitions, their quantities from formulas, selection
// matrices and fixed values, their prices at the band's level, the totals, and the grid texts.
#include "configurator/konfigurator.h"

#include "core/auswahlmatrix.h"
#include "core/band_columns.h"
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"
#include "core/grid.h"
#include "core/masks.h"
#include "core/preise.h"
#include "core/stueckliste_definition.h"
#include "formulas/formeln.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/query.h"

#include <optional>
#include <vector>

using platform::Value;

namespace configurator {

namespace {

using Line = TProjektLichtbandStuecklistenSet;

// One row of the parts list, read whole before any line changes.
struct PartsRow {
    std::optional<int> lfdNr;
    bool funktion1Null = true;
    QString funktion1;
    std::optional<int> typ1; // nullopt for Null
    std::optional<int> artId;
    QString funktion2;
    int typ2 = 0;
    QString ergebnis;
    double menge = 0;
};

struct GridChains {
    TGridSet* gs = nullptr;
    TGridInhaltSet *first = nullptr, *last = nullptr, *firstX = nullptr, *lastX = nullptr, *firstY = nullptr, *lastY = nullptr;
};

bool gridOf(const TProjektLichtbandSet& band, GridChains& g)
{
    return ActMS && Get_GridSetAddrXYByGName(ActMS, band.VGName, g.gs, g.first, g.last, g.firstX, g.lastX, g.firstY, g.lastY);
}

// The row chain in order; `visit` answers false to stop.
template <typename Visit> void eachRow(const GridChains& g, Visit visit)
{
    for (TGridInhaltSet* y = g.firstY; y; y = y->NachGISY) {
        if (!visit(*y) || y == g.lastY)
            break;
    }
}

template <typename Visit> void eachColumn(const GridChains& g, Visit visit)
{
    for (TGridInhaltSet* x = g.firstX; x; x = x->NachGISX) {
        if (!visit(*x) || x == g.lastX)
            break;
    }
}

// The first line of the band in that grid row; null when none. Never moves the band's cursor.
Line* lineInRow(TProjektLichtbandSet& band, int row)
{
    for (Line* l = band.FirstPLBSL; l; l = l->Nach) {
        if (l->VZeilenNr == row)
            return l;
    }
    return nullptr;
}

// The colour code a selection matrix is asked with for a part of that line type.
QString colourCode(const QString& lineType, const TProjektLichtbandSet& b)
{
    const QString rail = core::trimRightBlanks(b.VFarbTragKurzBez);
    if (lineType == QStringLiteral("Reflektor") || lineType == QStringLiteral("Reflektor Verbinder"))
        return core::trimRightBlanks(b.VRefFarbKurzBez);
    if (lineType == QStringLiteral("Innenreflektor"))
        return core::trimRightBlanks(b.VIRefFarbKurzBez);
    if (lineType == QStringLiteral("Raster"))
        return core::trimRightBlanks(b.VRastFarbKurzBez);
    if (lineType == QStringLiteral("Tragschiene") || lineType == QStringLiteral("Geräteträger"))
        return rail;
    if (lineType == QStringLiteral("Netzeinspeisteil1"))
        return isPruxSeries(VMerkDaten.VLeuchtenserieBez) ? rail : QString();
    if (lineType == QStringLiteral("Reflektor Enddeckel") || lineType == QStringLiteral("Reflektor Enddeckel1")
        || lineType == QStringLiteral("Reflektor Enddeckel2") || lineType == QStringLiteral("Geräteträger Enddeckel")
        || lineType == QStringLiteral("Stirnteil Geräteträger"))
        return core::trimRightBlanks(b.VEnddeckelFarbKurzBez);
    if (lineType == QStringLiteral("Geräteabdeckung"))
        return QString(rail).replace(QStringLiteral("SI"), QStringLiteral("STG"));
    if (lineType == QStringLiteral("Blindeinheiten"))
        return rail == QStringLiteral("SI") ? QStringLiteral("SI") : QStringLiteral("NSI");
    return QString();
}

// The determined quantity by the row's rule: -1 the position quantity (`useNone`: 0 instead,
// and -2 too), a value of 0 or more that value, any other value leaves it; then at least the
// row's minimum.
void setDetermined(Line& line, const TGridInhaltSet& row, bool fresh)
{
    const int rule = row.WPositionErmittelt_setzen;
    if (fresh && (rule == -1 || rule == -2))
        line.VMengePositionErmittelt = 0;
    else if (!fresh && rule == -1)
        line.VMengePositionErmittelt = line.VMengePosition;
    else if (rule >= 0)
        line.VMengePositionErmittelt = rule;
    if (line.VMengePositionErmittelt < row.WMinWert_PositionErmittelt)
        line.VMengePositionErmittelt = row.WMinWert_PositionErmittelt;
}

// A whole number as the conversion reads it: digits with an optional sign, blanks around.
std::optional<int> wholeNumberText(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// What a line takes of its article.
struct LineArticle {
    int id = 0;
    QString idText; // empty for 0
    QString nr; // cut to the line's article number
    QString name1; // cut to the line's article name
};

// The first row of `sql` (the article's key, number and first name) for the parameter; nothing
// when there is none or the read fails (the failure shown). A line needs neither the rest of
// the article nor its customer article, and the rebuild runs after every choice.
std::optional<LineArticle> lineArticle(platform::Database& db, const QString& sql, const platform::Stored& param)
{
    try {
        platform::Query q = db.query(sql);
        q.run({param});
        if (!q.next())
            return std::nullopt;
        LineArticle a;
        const auto whole = q.value(0).value().toInteger();
        a.id = whole ? int(*whole) : 0;
        a.idText = core::keyText(a.id);
        static const int nrCapacity = core::lineTextCapacity(&Line::VArtNr);
        static const int nameCapacity = core::lineTextCapacity(&Line::VArtName1);
        a.nr = q.value(1).value().toText().left(nrCapacity);
        a.name1 = q.value(2).value().toText().left(nameCapacity);
        return a;
    } catch (const platform::DbError& e) {
        core::showDbError(e);
        return std::nullopt;
    }
}

QString notWhole(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert").arg(text);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The engine

void Konfigurator::Set_PLBSLItem(bool Ueber_Stueckliste, const QString& Stuecklisten_Teile, bool Ermittle_Menge,
                                 bool Ermittle_Preis, bool Verwende_Rabatt, bool Ermittle_MengeJeLichtband)
{
    if (!ActPLB)
        return;
    // Dozens of lookups: one lock on the file for all of them.
    platform::ReadTransaction reading(db_);
    if (Ueber_Stueckliste) {
        // Without the parts list the lines stay as they were: a save must not lose them.
        if (!rebuildLines(Stuecklisten_Teile))
            return;
        quantityStep(Ermittle_MengeJeLichtband, QString());
        priceStep();
    } else {
        if (Ermittle_Menge)
            quantityStep(Ermittle_MengeJeLichtband, Stuecklisten_Teile);
        if (Ermittle_Preis)
            priceStep();
    }
    if (Verwende_Rabatt)
        percentStep();
}

bool Konfigurator::rebuildLines(const QString& filter)
{
    TProjektLichtbandSet& band = *ActPLB;

    // The parts list first, whole; a failure changes nothing.
    std::vector<PartsRow> parts;
    if (core::isKeyText(band.VArtIDStr)) {
        try {
            // Read by position from a kept statement: the rebuild runs after every choice.
            platform::Query rs = db_.query(
                QStringLiteral("SELECT SLLfdNr, SLFunktion1, SLFunktionsTyp1, SLArtID, SLFunktion2, SLFunktionsTyp2, "
                               "SLFormelErgebnis, SLMenge FROM TStueckliste WHERE (SLArtID_Top=?) AND (SLAktKZ=-1) "
                               "ORDER by SLLfdNr"));
            rs.run({platform::Stored(std::int64_t(band.VArtIDStr.trimmed().toLongLong()))});
            while (rs.next()) {
                PartsRow p;
                p.lfdNr = core::intNumber(rs.value(0));
                const platform::RowValue& f1 = rs.value(1);
                p.funktion1Null = f1.isNull();
                p.funktion1 = f1.value().toText();
                p.typ1 = core::intNumber(rs.value(2));
                p.artId = core::intNumber(rs.value(3));
                p.funktion2 = rs.value(4).value().toText();
                p.typ2 = core::intNumber(rs.value(5)).value_or(0);
                p.ergebnis = rs.value(6).value().toText();
                p.menge = rs.value(7).value().toDouble().value_or(0);
                parts.push_back(std::move(p));
            }
        } catch (const platform::DbError& e) {
            core::showDbError(e);
            return false;
        }
    }

    if (filter.isEmpty()) {
        for (Line* l = band.FirstPLBSL; l; l = l->Nach) {
            if (!l->VSonder)
                l->VUsed = false;
        }
    }
    // A line the filter names is refilled; the part it held goes unless it is special.
    auto release = [&](int row) {
        if (filter.isEmpty())
            return;
        if (Line* l = lineInRow(band, row); l && !l->VSonder)
            l->VUsed = false;
    };

    bool toldSuspension = false;
    for (const PartsRow& p : parts) {
        if (!p.lfdNr)
            continue;
        const int lfdNr = *p.lfdNr;
        const QString functionName = p.funktion1Null ? QString() : core::trimRightBlanks(p.funktion1);
        const int definitionArtId = p.funktion1Null ? p.artId.value_or(0) : 0;
        if (!Chk_SLDSItem(band.VLBSerie, band.VGName, lfdNr, filter, definitionArtId, functionName, band.VAufbauKurzBezStr))
            continue;
        const TStuecklistenDefinitionSet& def = *ActSLDS;
        GridChains g;
        TGridInhaltSet* entry = nullptr;
        if (!ActMS
            || !Get_GridSetAddrXYBySLLfdNr(ActMS, band.VGName, lfdNr, g.gs, entry, g.first, g.last, g.firstX, g.lastX,
                                           g.firstY, g.lastY))
            continue;

        int artId = 0;
        QString artNr;
        TGridInhaltSet* target = entry;
        const QString& type = def.VSLTBez;
        if (type == QStringLiteral("Aufhänger")) {
            const QString id = core::trimBlanks(band.VAufhArtIDStr);
            if (!id.isEmpty()) {
                if (const auto n = wholeNumberText(id)) {
                    artId = *n;
                } else if (!toldSuspension) {
                    toldSuspension = true;
                    platform::dialogs().message(kErrorTitle, notWhole(band.VAufhArtIDStr));
                }
            }
            release(target->WPosNr);
        } else if ((type == QStringLiteral("Blindeinheiten") && band.VBlindEhtStr == VMerkDaten.DKein)
                   || (type == QStringLiteral("Netzeinspeisteil") && band.VNESTStr == VMerkDaten.DKein
                       && !isPruxSeries(VMerkDaten.VLeuchtenserieBez))) {
            // None chosen: the line stays empty.
            release(target->WPosNr);
        } else {
            target = nullptr;
            if (!Find_GISItem(def.VSLDKBez, QStringLiteral("Y"), target, g.first, g.last, g.firstX, g.lastX, g.firstY, g.lastY)
                || !target)
                continue;
            release(target->WPosNr);
            if (!p.funktion1Null && p.typ1 && *p.typ1 == 2) {
                const QString code = colourCode(type, band);
                if (Ermittle_Artikel_aus_AuswahlMatrix(db_, functionName, code))
                    artNr = VArtNrArr[1];
            } else if (p.artId) {
                artId = *p.artId;
            }
        }

        // Fill the line of the target row.
        std::optional<LineArticle> article;
        if (artId != 0)
            article =
                lineArticle(db_,
                            QStringLiteral("SELECT ArtID, ArtNr, ArtName1 FROM TArtikel WHERE ArtID = ? AND ArtAktKZ = -1"),
                            platform::Stored(artId));
        else if (const QString nr = core::trimRightBlanks(artNr); !nr.isEmpty())
            // Of several active rows with the number the lowest key is taken.
            article =
                lineArticle(db_,
                            QStringLiteral("SELECT ArtID, ArtNr, ArtName1 FROM TArtikel WHERE ArtNr = ? AND ArtAktKZ = -1 "
                                           "ORDER BY ArtID"),
                            platform::Stored(nr));
        Line* line = article ? lineInRow(band, target->WPosNr) : nullptr;
        if (!line)
            continue;
        line->VUsed = true;
        line->VUpdated = true;
        core::assign(band, line->VSLTBez, def.VSLTBez);
        line->VArtID = article->id;
        line->VArtIDStr = article->idText;
        line->VArtNr = article->nr;
        line->VArtName1 = article->name1;
        // Read once: the rebuild runs after every choice.
        static const int functionCapacity1 = core::lineTextCapacity(&Line::VSLFunktion1);
        static const int functionCapacity2 = core::lineTextCapacity(&Line::VSLFunktion2);
        static const int resultCapacity = core::lineTextCapacity(&Line::VSLFormelErgebnis);
        line->VSLFunktion1 = p.funktion1.left(functionCapacity1);
        line->VSLFunktionsTyp1 = std::uint8_t(p.typ1.value_or(0));
        line->VSLFunktion2 = p.funktion2.left(functionCapacity2);
        line->VSLFunktionsTyp2 = std::uint8_t(p.typ2);
        line->VSLFormelErgebnis = p.ergebnis.left(resultCapacity);
        line->VMengeEinzeln = p.menge;
        line->VMengejeLichtband = 0;
        line->VMengePosition = 0;
        setDetermined(*line, *target, true);
        // The list price, the sale price and the total: the price step that follows every
        // rebuild reads them for each used line.
        line->VSumme = platform::Currency();
    }

    for (Line* l = band.FirstPLBSL; l; l = l->Nach) {
        if (!l->VUsed) {
            Init_PLBSLItem(*l, false);
            l->VUpdated = true;
        }
    }
    return true;
}

void Konfigurator::readListPrice(Line& line, int row)
{
    // The reader finds the band's first line of the row; our own walk keeps its place.
    TPreisDatenSet price;
    if (Lese_Preis(db_, row, price)) {
        line.VListenpreis = price.Preis;
        line.VLPPAID = price.PAID;
        line.VLPPAIDStr = QString::number(price.PAID);
        line.VLPPABez = price.PABez.left(30);
    } else {
        line.VListenpreis = platform::Currency();
        line.VLPPAID = 0;
        line.VLPPAIDStr = QStringLiteral("0");
        line.VLPPABez.clear();
    }
}

void Konfigurator::quantityStep(bool perBand, const QString& filter)
{
    TProjektLichtbandSet& band = *ActPLB;
    band.VGesamtSumme = platform::Currency();
    Init_Ergebnis();
    GridChains g;
    if (!gridOf(band, g))
        return;

    bool toldMatrix = false;
    eachRow(g, [&](TGridInhaltSet& row) {
        if (!row.RefMFS)
            return true;
        for (Line* line = band.FirstPLBSL; line; line = line->Nach) {
            if (!line->VUsed || line->VZeilenNr != row.WPosNr)
                continue;
            if (!filter.isEmpty() && line->VSLTBez != filter)
                continue;
            const bool keepManual = !perBand && row.WEditierbar;
            const double manual = line->VMengejeLichtband;
            bool found = false;
            double qty = 0;
            line->VMengePosition = 0;
            if (!line->VSLFunktion2.isEmpty()) {
                if (line->VSLFunktionsTyp2 == 4) {
                    Verarbeite_Formel(db_, line->VSLFunktion2, line->VSLTBez);
                    if (!line->VSLFormelErgebnis.isEmpty()) {
                        qty = Ergebnis[RTV_ArrayNo(line->VSLFormelErgebnis)].toDouble();
                        found = true;
                    }
                } else if (line->VSLFunktionsTyp2 == 2) {
                    if (Ermittle_Artikel_aus_AuswahlMatrix(db_, line->VSLFunktion2, QString())) {
                        if (const auto n = wholeNumberText(VArtNrArr[1])) {
                            qty = *n;
                            found = true;
                        } else if (!toldMatrix) {
                            // Counts as no quantity; the step goes on.
                            toldMatrix = true;
                            platform::dialogs().message(kErrorTitle, notWhole(VArtNrArr[1]));
                        }
                    }
                }
                line->VMengejeLichtband = qty;
                line->VMengePosition = band.VAnzLB * qty;
                setDetermined(*line, row, false);
            } else {
                line->VMengejeLichtband = 0;
            }
            if (qty == 0 && line->VMengeEinzeln > 0) {
                qty = line->VMengeEinzeln;
                line->VMengejeLichtband = qty;
                line->VMengePosition = band.VAnzLB * qty;
                setDetermined(*line, row, false);
                found = true;
            }
            if (keepManual) {
                line->VMengejeLichtband = manual;
                line->VMengePosition = band.VAnzLB * manual;
                found = true;
            }
            line->VUpdated = true;
            if (!found) {
                // No source: nothing of this line stays in the totals.
                line->VMengejeLichtband = 0;
                line->VMengePosition = 0;
                line->VSumme = platform::Currency();
                continue;
            }
            line->VSumme = core::lineTotal(line->VMengePosition, line->VVKPreis);
            band.VGesamtSumme += line->VSumme;
            break;
        }
        return true;
    });

    if (!filter.isEmpty()) {
        // The other lines keep their totals.
        band.VGesamtSumme = platform::Currency();
        for (const Line* l = band.FirstPLBSL; l; l = l->Nach) {
            if (l->VUsed)
                band.VGesamtSumme += l->VSumme;
        }
    }
}

void Konfigurator::priceStep()
{
    repriceLines(true);
}

void Konfigurator::percentStep()
{
    repriceLines(false);
}

void Konfigurator::repriceLines(bool readPrices)
{
    TProjektLichtbandSet& band = *ActPLB;
    band.VGesamtSumme = platform::Currency();
    for (Line* l = band.FirstPLBSL; l; l = l->Nach) {
        if (!l->VUsed)
            continue;
        if (readPrices)
            readListPrice(*l, l->VZeilenNr);
        l->VVKPreis = core::salePrice(l->VListenpreis, l->VLPPABez, band.VAbschlag, band.VRabatt);
        l->VUpdated = true;
        l->VSumme = core::lineTotal(l->VMengePosition, l->VVKPreis);
        band.VGesamtSumme += l->VSumme;
    }
}

// ---------------------------------------------------------------------------------------------
// The display

QString Konfigurator::Get_CellData(const QString& WMFBez, const Line& line)
{
    if (core::trimRightBlanks(line.VArtNr).isEmpty())
        return QString();
    if (WMFBez == QStringLiteral("Art.-Nr."))
        return line.VAFNr.isEmpty() ? line.VArtNr : line.VAFNr;
    if (WMFBez == QStringLiteral("Bezeichnung"))
        return line.VAFName1.isEmpty() ? line.VArtName1 : line.VAFName1;
    if (WMFBez == QStringLiteral("Menge"))
        return core::trimBlanks(platform::formatFixed(line.VMengePosition, 2));
    if (WMFBez == QStringLiteral("Preis"))
        return core::trimBlanks(line.VVKPreis.format(2));
    if (WMFBez == QStringLiteral("Gesamt Preis"))
        return core::trimBlanks(line.VSumme.format(2));
    return QString();
}

void Konfigurator::Update_Tabelle(bool alle_anzeigen)
{
    if (!ActPLB)
        return;
    TProjektLichtbandSet& band = *ActPLB;

    QString description = core::trimRightBlanks(band.VArtNr) + QStringLiteral("  ");
    if (!VMerkDaten.DLichtband.isEmpty() && band.VLBStr.contains(VMerkDaten.DLichtband))
        description += Get_ab_Zeichen(band.VLBStr, QStringLiteral(" "), 1);
    else
        description += band.VLBStr;
    view.edit1 = description;
    view.preise.edit1Highlighted = !core::trimRightBlanks(description).isEmpty();

    GridChains g;
    if (gridOf(band, g)) {
        const bool special = isPruxSeries(VMerkDaten.VLeuchtenserieBez)
                             && Grossbuchstaben(core::trimBlanks(band.VBlindEhtStr)) == QStringLiteral("JA");
        for (Line* line = band.FirstPLBSL; line; line = line->Nach) {
            if (!alle_anzeigen && !line->VUpdated)
                continue;
            TGridInhaltSet* row = nullptr;
            eachRow(g, [&](TGridInhaltSet& y) {
                if (y.WPosNr != line->VZeilenNr)
                    return true;
                row = &y;
                return false;
            });
            eachColumn(g, [&](TGridInhaltSet& x) {
                if (!x.RefMFS)
                    return true;
                QString text;
                if (row && (row->WShow_rules != 1 || special))
                    text = Get_CellData(x.RefMFS->WMFBez, *line);
                view.grid.cells[{x.WPosNr, line->VZeilenNr}] = text;
                return true;
            });
            line->VUpdated = false;
        }

        // The cell to start editing in: the lowest editable column, the first used editable row.
        if (VColRow.Col < 0) {
            eachColumn(g, [&](TGridInhaltSet& x) {
                if (x.WEditierbar && (VColRow.Col < 0 || x.WPosNr < VColRow.Col))
                    VColRow.Col = x.WPosNr;
                return true;
            });
        }
        if (VColRow.Row < 0 && VColRow.Col >= 0) {
            eachRow(g, [&](TGridInhaltSet& y) {
                if (y.WEditierbar && Is_PLBSL_Active(&band, y.WPosNr) && (VColRow.Row < 0 || y.WPosNr < VColRow.Row))
                    VColRow.Row = y.WPosNr;
                return true;
            });
        }
    }
    // Moving the current cell selects it, as the user's move does.
    if (VColRow.Col >= 0 && VColRow.Row >= 0) {
        if (view.grid.currentCol != VColRow.Col || view.grid.currentRow != VColRow.Row)
            StringGrid1OnSelectCell(VColRow.Col, VColRow.Row);
    } else if (VColRow.Col >= 0) {
        view.grid.currentCol = VColRow.Col;
    } else if (VColRow.Row >= 0) {
        view.grid.currentRow = VColRow.Row;
    }
    Can_Editing();
    view.edit3 = totalText(band.VGesamtSumme);
}

} // namespace configurator
