// Saving the light bands with their lines, the checks before it, the question on leaving, and
// starting a band again.
#include "configurator/konfigurator.h"

#include "core/band_columns.h"
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/grid.h"
#include "core/masks.h"
#include "core/projekt_records.h"
#include "platform/dialogs.h"
#include "platform/query.h"

#include <QScopeGuard>
#include <QStringList>

#include <map>
#include <set>

using platform::Currency;
using platform::Recordset;
using platform::Value;

namespace configurator {

namespace {

constexpr int kRowGone = 12; // SQLite's "not found"

using core::ColumnKind;

// The columns a save writes into a table: the parent's key first, then the record's columns the
// save writes, by the column table; made once for each table.
struct SavedColumns {
    QStringList names;
    std::vector<ColumnKind> kinds;
    std::vector<std::size_t> fields; // the position in the column table of each but the first
};

template <typename C> SavedColumns savedColumns(const char* parent, std::span<const C> table, const QStringList& names)
{
    SavedColumns s{{QString::fromLatin1(parent)}, {ColumnKind::Integer}, {}};
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].saved) {
            s.names << names[qsizetype(i)];
            s.kinds.push_back(table[i].kind);
            s.fields.push_back(i);
        }
    }
    return s;
}

const SavedColumns& bandColumns()
{
    static const SavedColumns columns = savedColumns("PID", core::bandColumnTable(), core::bandColumnNames());
    return columns;
}

const SavedColumns& lineColumns()
{
    static const SavedColumns columns = savedColumns("PLBID", core::lineColumnTable(), core::lineColumnNames());
    return columns;
}

// A row's values in the order of its columns, into `values` (kept from row to row).
template <typename C, typename R>
const platform::Params& rowValues(const SavedColumns& columns, std::span<const C> table, int parent, const R& record,
                                  platform::Params& values)
{
    values.clear();
    values.push_back(Value(parent));
    for (std::size_t i : columns.fields)
        values.push_back(core::columnValue(table[i], record));
    return values;
}

// Whether the stored value differs from the one to write; a stored Null always does, except
// for a text that stays empty.
bool differs(const Value& stored, ColumnKind kind, const Value& value)
{
    if (stored.isNull())
        return !value.isNull();
    switch (kind) {
    case ColumnKind::Text:
    case ColumnKind::KeyText: return stored.toText() != value.toText();
    case ColumnKind::Integer:
    case ColumnKind::Key:
    case ColumnKind::YesNo: return stored.toInteger() != value.toInteger();
    case ColumnKind::Money: return stored.toCurrency() != value.toCurrency();
    case ColumnKind::Real: return stored.toDouble() != value.toDouble();
    case ColumnKind::Length: {
        const auto amount = stored.toDouble() ? Currency::fromDouble(*stored.toDouble()) : std::nullopt;
        return !amount || amount->toDouble() != *value.real();
    }
    }
    return true;
}

bool isActive(const Value& flag)
{
    return flag.toInteger() == -1;
}

} // namespace

// One table's row writes for a whole save, each one statement. What does not change from row
// to row is made once: the insert's text, the column names and the stamps (every row of one
// save carries the same moment).
class RowWriter {
public:
    RowWriter(platform::Database& db, QString table, QString keyColumn, const QString& prefix, const SavedColumns& columns)
        : db_(db)
        , columns_(columns)
        , table_(std::move(table))
        , keyColumn_(std::move(keyColumn))
        , prefix_(prefix)
        , active_(prefix + QStringLiteral("AktKZ"))
    {
    }

    // A new row of `record` under `parent` with every column, the insert stamps and the active
    // flag; its key, which the table's counter gives: one above the highest ever given, so that
    // none is given twice.
    template <typename R> int insert(int parent, const R& record)
    {
        if (!insert_) {
            QStringList names = columns_.names;
            newStampValues_.startRow();
            for (const auto& [column, value] : core::newRowStamps(prefix_)) {
                names << column;
                newStampValues_.add(value);
            }
            insert_ = db_.query(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3?)")
                                    .arg(table_, names.join(u','), QStringLiteral("?,").repeated(names.size() - 1)));
        }
        insert_->begin().bindInteger(parent);
        core::bindSavedValues(*insert_, record);
        insert_->bindAll(newStampValues_);
        insert_->go();
        while (insert_->next()) { }
        return int(db_.lastInsertRowid());
    }

    // Compare and set against the stored row `rs`: the columns that differ are written with the
    // change stamp; a cleared active flag is set again, as a change when `activationIsChange`.
    void update(const Recordset& rs, const platform::Params& values, int key, bool activationIsChange)
    {
        const QStringList& names = columns_.names;
        QStringList sets;
        values_.clear();
        for (size_t i = 0; i < values.size(); ++i) {
            if (differs(rs.field(names[qsizetype(i)]), columns_.kinds[i], values[i])) {
                sets << names[qsizetype(i)] + QStringLiteral("=?");
                values_.push_back(values[i]);
            }
        }
        const bool reactivate = !isActive(rs.field(active_));
        if (!sets.isEmpty() || (reactivate && activationIsChange)) {
            for (const auto& [column, value] : changedStamps()) {
                sets << column + QStringLiteral("=?");
                values_.push_back(value);
            }
        }
        if (reactivate)
            sets << active_ + QStringLiteral("=-1");
        if (sets.isEmpty())
            return;
        values_.push_back(Value(key));
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3=?").arg(table_, sets.join(u','), keyColumn_);
        // A row another program deleted meanwhile is an error, never an edit lost in silence.
        if (db_.execute(sql, values_) != 1)
            throw platform::DbError(kRowGone, QStringLiteral("Der Datensatz ist gelöscht"), sql);
    }

private:
    const core::StampColumns& changedStamps()
    {
        if (changedStamps_.empty())
            changedStamps_ = core::changedRowStamps(prefix_);
        return changedStamps_;
    }

    platform::Database& db_;
    const SavedColumns& columns_;
    QString table_;
    QString keyColumn_;
    QString prefix_; // of the stamp columns
    QString active_;
    std::optional<platform::Query> insert_;
    platform::StoredRows newStampValues_; // the stamps of a new row, made with the insert
    core::StampColumns changedStamps_;
    platform::Params values_;

public:
    platform::Params row; // the values of the row being written
};

namespace {

// What a save gives back when it fails.
struct Snapshot {
    struct Line {
        TProjektLichtbandStuecklistenSet* line;
        int key;
        QString keyText;
    };
    struct Band {
        TProjektLichtbandSet* band;
        int key;
        QString keyText;
        bool modified;
        std::vector<Line> lines;
    };
    std::vector<Band> bands;

    Snapshot()
    {
        for (auto* b = FirstPLB; b; b = b->Nach) {
            Band s{b, b->VPLBID, b->VPLBIDStr, b->VModified, {}};
            for (auto* l = b->FirstPLBSL; l; l = l->Nach)
                s.lines.push_back({l, l->VPLBSLID, l->VPLBSLIDStr});
            bands.push_back(std::move(s));
        }
    }
    void restore() const
    {
        for (const Band& s : bands) {
            s.band->VPLBID = s.key;
            s.band->VPLBIDStr = s.keyText;
            s.band->VModified = s.modified;
            for (const Line& l : s.lines) {
                l.line->VPLBSLID = l.key;
                l.line->VPLBSLIDStr = l.keyText;
            }
        }
    }
};

// A value as the grid shows it with two decimals, read back.
bool aboveZero(double value)
{
    return QString::number(value, 'f', 2).toDouble() > 0;
}
bool aboveZero(Currency value)
{
    return value.rounded(2, platform::Rounding::HalfAwayFromZero) > Currency();
}

} // namespace

void Konfigurator::writeBand(TProjektLichtbandSet& band, RowWriter& writer)
{
    // A band with key 0 has no row.
    const Recordset rs =
        band.VPLBID == 0 ? Recordset()
                         : db_.openRecordset(QStringLiteral("SELECT * FROM TProjektLichtband WHERE PLBID=?"), {band.VPLBID});
    if (rs.eof()) {
        band.VPLBID = writer.insert(VProjekt.VPID, band);
        band.VPLBIDStr = QString::number(band.VPLBID);
    } else {
        writer.update(rs, rowValues(bandColumns(), core::bandColumnTable(), VProjekt.VPID, band, writer.row), band.VPLBID,
                      true);
    }
    band.VModified = false;
}

void Konfigurator::writeLines(TProjektLichtbandSet& band, RowWriter& writer)
{
    // Its lines were never read: the stored ones stay as they are.
    if (keepsStoredLines(band))
        return;
    const QString table = QStringLiteral("TProjektLichtbandStuecklisten");

    // The stored rows of the band: a row of a line in use is brought up to date (and active),
    // every other row goes, whether active or left inactive.
    std::map<int, TProjektLichtbandStuecklistenSet*> inUse;
    for (auto* l = band.FirstPLBSL; l; l = l->Nach) {
        if (l->VUsed && l->VPLBSLID != 0)
            inUse.emplace(l->VPLBSLID, l);
    }
    // The lines whose rows the walk over the stored rows brought up to date.
    std::set<const TProjektLichtbandStuecklistenSet*> written;

    const auto edit = [&](const Recordset& rs, TProjektLichtbandStuecklistenSet& line) {
        writer.update(rs, rowValues(lineColumns(), core::lineColumnTable(), band.VPLBID, line, writer.row), line.VPLBSLID,
                      false);
        written.insert(&line);
    };
    const auto insert = [&](TProjektLichtbandStuecklistenSet& line) {
        line.VPLBSLID = writer.insert(band.VPLBID, line);
        line.VPLBSLIDStr = QString::number(line.VPLBSLID);
    };

    Recordset rows =
        db_.openRecordset(QStringLiteral("SELECT * FROM TProjektLichtbandStuecklisten WHERE PLBID=?"), {band.VPLBID});
    for (; !rows.eof(); rows.moveNext()) {
        const auto key = rows.field(QStringLiteral("PLBSLID")).toInteger();
        const auto it = key ? inUse.find(int(*key)) : inUse.end();
        if (it != inUse.end() && !written.count(it->second))
            edit(rows, *it->second);
        else
            rows.remove();
    }

    for (auto* l = band.FirstPLBSL; l; l = l->Nach) {
        if (l->VUsed) {
            if (written.count(l))
                continue;
            // A row found by its key elsewhere is moved to this band.
            Recordset row;
            if (l->VPLBSLID != 0)
                row = db_.openRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE PLBSLID=?"),
                                        {l->VPLBSLID});
            if (row.isOpen() && !row.eof())
                edit(row, *l);
            else
                insert(*l);
        } else if (l->VPLBSLID != 0 && !inUse.count(l->VPLBSLID)) {
            // A line no longer used loses its row, wherever the key finds it.
            db_.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE PLBSLID=?"), {l->VPLBSLID});
        }
    }
}

bool Konfigurator::saveBands()
{
    TProjektLichtbandSet* const current = ActPLB;
    const Snapshot before;
    try {
        platform::Transaction transaction(db_);
        RowWriter bands(db_, QStringLiteral("TProjektLichtband"), QStringLiteral("PLBID"), QStringLiteral("PLB"),
                        bandColumns());
        RowWriter lines(db_, QStringLiteral("TProjektLichtbandStuecklisten"), QStringLiteral("PLBSLID"),
                        QStringLiteral("PLBSL"), lineColumns());
        for (auto* band = FirstPLB; band; band = band->Nach) {
            ActPLB = band;
            writeBand(*band, bands);
            writeLines(*band, lines);
        }
        transaction.commit();
    } catch (const platform::DbError& e) {
        before.restore();
        ActPLB = current;
        core::showDbError(e);
        return false;
    }
    ActPLB = current;
    return true;
}

bool Konfigurator::Speichere_Lichtbaender()
{
    // A second save (a click while the first waits for its question) does nothing.
    if (busy())
        return false;
    saving_ = true;
    const auto done = qScopeGuard([this] { saving_ = false; });

    // Required inputs of the current band, the units first.
    const auto required = [&](const DefinitionEdit& edit, const QString& field) {
        if (!core::trimBlanks(edit.text).isEmpty() && edit.text != QStringLiteral("0"))
            return true;
        TMaskFeldInhaltSet* c = nullptr;
        if (ActMS && Get_MaskFeldInhaltSetByBez(field, liLanguageID, ActMS, &c) && c)
            platform::dialogs().message(QStringLiteral(" M E L D U N G "), c->WFeldData);
        chain.focus = edit.control;
        return false;
    };
    if (!required(chain.AnzEinheitenEdit, QStringLiteral("Feld-Eingabe \"Einheiten\""))
        || !required(chain.AnzLBEdit, QStringLiteral("Feld-Eingabe \"Anzahl Lichtbänder\"")))
        return false;
    if (!Pruefe_manuelle_Eingabe())
        return false;
    return saveBands();
}

bool Konfigurator::Pruefe_manuelle_Eingabe()
{
    TProjektLichtbandSet* stopped = nullptr;
    for (auto* band = FirstPLB; band && !stopped; band = band->Nach) {
        TGridSet* gs = nullptr;
        TGridInhaltSet *first = nullptr, *last = nullptr, *firstX = nullptr, *lastX = nullptr, *firstY = nullptr,
                       *lastY = nullptr;
        if (!ActMS || !Get_GridSetAddrXYByGName(ActMS, band->VGName, gs, first, last, firstX, lastX, firstY, lastY))
            continue;
        bool used = false;
        bool entered = false;
        for (TGridInhaltSet* x = firstX; x && !entered; x = x->NachGISX) {
            if (x->WPruefe_Wert) {
                for (TGridInhaltSet* y = firstY; y && !entered; y = y->NachGISY) {
                    if (y->WPruefe_Wert) {
                        const TProjektLichtbandStuecklistenSet* line = band->FirstPLBSL;
                        while (line && line->VZeilenNr != y->WPosNr)
                            line = line->Nach;
                        if (line && line->VUsed) {
                            used = true;
                            switch (x->WPosNr) {
                            case 3: entered = aboveZero(line->VMengePosition); break;
                            case 4: entered = aboveZero(line->VVKPreis); break;
                            case 5: entered = aboveZero(line->VSumme); break;
                            default: break;
                            }
                        }
                    }
                    if (y == lastY)
                        break;
                }
            }
            if (x == lastX)
                break;
        }
        if (used && !entered)
            stopped = band;
    }
    if (!stopped)
        return true;

    Del_All_Meldung_Set();
    Meldung03(0, QStringLiteral("Meldung \"keine geänderten Eingabefelder\""), nullptr, 0, false, true, false);
    if (waitForMessage(core::MessageKind::Meldung03) && VForm083_Weiter)
        return true;
    // "zurück": the band concerned is shown, found by its number.
    const QString number = QString::number(stopped->VLBNr);
    for (int i = 0; i < int(view.tabs.size()); ++i) {
        if (core::trimBlanks(view.tabs[std::size_t(i)]) == number) {
            ChangeTabControl1(i);
            break;
        }
    }
    return false;
}

bool Konfigurator::Pruefe_ob_Aenderungen()
{
    // A save waiting for its question must finish first.
    if (busy())
        return false;
    bool modified = false;
    for (auto* band = FirstPLB; band && !modified; band = band->Nach)
        modified = band->VModified;
    if (!modified)
        return true;
    if (!platform::dialogs().question(maskFieldText(kMaskName, QStringLiteral("Meldung"), QStringLiteral(" M E L D U N G ")),
                                      maskFieldText(kMaskName, QStringLiteral("Frage Daten verändert"),
                                                    QStringLiteral(
                                                        "Die Daten wurden verändert! Sollen diese gespeichert werden?"))))
        return true;
    return Speichere_Lichtbaender();
}

void Konfigurator::Button04Click()
{
    if (!ActPLB || busy())
        return;
    Clr_Tabelle_und_Daten();
    TProjektLichtbandSet& band = *ActPLB;
    const int key = band.VPLBID;
    const QString keyText = band.VPLBIDStr;
    const int number = band.VLBNr;
    Init_PLBItem(band);
    band.VPLBID = key;
    band.VPLBIDStr = keyText;
    band.VLBNr = number;
    setStage(band, Stage::Series);
    for (int image = 1; image <= 3; ++image)
        showOptionPicture(VMerkDaten.DKein, image);
    Verarb_Listbox(true);
}

} // namespace configurator
