#include "core/masks.h"

#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/fonts.h"
#include "core/base/globals.h"
#include "core/base/record_fields.h"
#include "core/base/waiting.h"
#include "core/mask_records.h"
#include "platform/dialogs.h"

#include <QHash>

#include <algorithm>
#include <vector>

using platform::Recordset;
using platform::RowValue;
using platform::Stored;
using platform::Value;

// ---------------------------------------------------------------------------------------------
// Loading

namespace {

// A second load must not start while one lets the event loop run: both would walk the list.
bool loadRunning = false;

// Ends a whole load: a statement of the load could not be started.
struct LoadFailed { };

core::SteppedRows openForLoad(core::Connection db, const QString& sql, const platform::StoredList& params = {})
{
    if (!db.isOpen())
        throw LoadFailed();
    try {
        return core::SteppedRows(*db, sql, params);
    } catch (const platform::DbError&) {
        throw LoadFailed();
    }
}

// Lets the main window breathe every 25 steps.
class Pace {
public:
    void step() { Process_Message(count_, 25, 1); }

private:
    int count_ = 0;
};

// Conversions of the font columns; nearly every row names the same few identifiers, mostly the
// one of the row before, whose conversion is kept with it.
class FontNames {
public:
    explicit FontNames(core::SharedTexts& texts)
        : texts_(texts)
    {
    }
    std::optional<QColor> color(const RowValue& stored)
    {
        return color_.read(stored, [this](const Value& v) {
            return convert(colors_, v, [](const QString& n) { return Get_FontColorByFontColorName(n); });
        });
    }
    std::optional<int> charset(const RowValue& stored)
    {
        return charset_.read(stored, [this](const Value& v) {
            return convert(charsets_, v, [](const QString& n) { return Get_FontCharsetByFontCharsetName(n, 1); });
        });
    }
    std::optional<core::FontPitch> pitch(const RowValue& stored)
    {
        return pitch_.read(stored, [](const Value& v) {
            return v.isNull() ? std::nullopt
                              : std::optional(Get_FontPitchByFontPitchName(v.toText(), core::FontPitch::Default));
        });
    }
    std::optional<core::FontStyles> style(const RowValue& stored)
    {
        return style_.read(stored, [](const Value& v) {
            return v.isNull() ? std::nullopt : std::optional(Get_FontStyleByFontStyleCode(v.toText()));
        });
    }
    // The name as stored, cut to its field; one text shared by the rows that repeat it.
    std::optional<QString> name(const RowValue& stored)
    {
        return name_.read(stored, [this](const Value& v) {
            return v.isNull() ? std::nullopt : std::optional(texts_(core::cutText(v, 50)));
        });
    }

private:
    template <typename T, typename Convert>
    static std::optional<T> convert(QHash<QString, T>& known, const Value& value, Convert convert)
    {
        if (value.isNull())
            return std::nullopt;
        const QString name = value.toText();
        auto it = known.constFind(name);
        if (it == known.cend())
            it = known.insert(name, convert(name));
        return *it;
    }

    core::SharedTexts& texts_;
    QHash<QString, QColor> colors_;
    QHash<QString, int> charsets_;
    core::RepeatedValue<std::optional<QColor>> color_;
    core::RepeatedValue<std::optional<int>> charset_;
    core::RepeatedValue<std::optional<core::FontPitch>> pitch_;
    core::RepeatedValue<std::optional<core::FontStyles>> style_;
    core::RepeatedValue<std::optional<QString>> name_;
};

void readMaskRows(core::Connection db, const QString& sql, const platform::StoredList& params, Pace& pace)
{
    core::SteppedRows rows = openForLoad(db, sql, params);
    const int idAt = rows.column(QStringLiteral("MaskID"));
    const int nameAt = rows.column(QStringLiteral("MaskBez"));
    while (!PGM_End && rows.next()) {
        const RowValue& id = rows.stored(idAt);
        const Value name = rows.value(nameAt);
        const auto number = core::positiveNumber(id);
        if (number && !name.isNull() && Crt_MSItem(true)) {
            ActMS->WMaskID = *number;
            ActMS->WMaskBez = core::cutText(name, 50);
        }
        pace.step();
    }
}

// Which masks a load of fields and contents serves.
enum class Scope {
    OneMask, // one named mask; the masks already loaded count as steps
    OtherMasks, // every active mask not yet in memory
};

// Runs `select` (a statement "... WHERE <active>") followed by `order` over the rows of the
// given masks, or with `wholeTable` over the rows of every mask: one query for all masks instead
// of one per mask or per field, so that the start-up does not wait for hundreds of statements.
// `row` skips the rows of masks it was not asked for. When most masks are asked for, one pass
// over the whole table is the cheapest plan: seeking each mask's rows through the indexes costs
// more than stepping past the few rows of the others. Otherwise masks whose numbers lie close
// together are asked for as one range, "(MaskID BETWEEN ? AND ?)", for as many masks at a time
// as the engine takes parameters: a list "(MaskID IN (?, ...))" makes the engine build and drop
// a table of its own on every run, whose large buffer, given back, lets the heap hand the masks'
// memory to the system just before the next load needs it again. `Columns` finds the columns
// `row` reads, once per statement.
template <typename Columns, typename Row>
void forRowsOfMasks(core::Connection db, const QString& select, const QString& order, std::vector<int> ids, bool wholeTable,
                    Row row)
{
    auto run = [&](const QString& where, const platform::StoredList& params) {
        core::SteppedRows rows = openForLoad(db, select + where + order, params);
        Columns columns(rows);
        while (!PGM_End && rows.next())
            row(rows, columns);
    };
    if (ids.empty())
        return;
    if (wholeTable) {
        run(QString(), {});
        return;
    }
    constexpr std::size_t kChunk = 500;
    // Each mask's rows come from one statement and in the same order either way; only the
    // order of the masks among one another follows their numbers.
    std::sort(ids.begin(), ids.end());
    for (std::size_t at = 0; at < ids.size() && !PGM_End; at += kChunk) {
        const std::size_t n = std::min(kChunk, ids.size() - at);
        const int first = ids[at];
        const int last = ids[at + n - 1];
        platform::StoredList params;
        QString where;
        // A range only where the masks asked for are at least half of those it spans.
        if (std::int64_t(last) - first < std::int64_t(2 * n)) {
            where = QStringLiteral(" AND (MaskID BETWEEN ? AND ?)");
            params = {first, last};
        } else {
            params.reserve(n);
            for (std::size_t i = 0; i < n; ++i) {
                where += i ? QStringLiteral(", ?") : QStringLiteral(" AND (MaskID IN (?");
                params.emplace_back(ids[at + i]);
            }
            where += QStringLiteral("))");
        }
        run(where, params);
    }
}

// The columns of the field rows, and the texts most rows repeat (the table and the type).
struct FieldColumns {
    explicit FieldColumns(const core::SteppedRows& rows)
        : maskId(rows.column(QStringLiteral("MaskID")))
        , id(rows.column(QStringLiteral("MFID")))
        , nr(rows.column(QStringLiteral("MFNr")))
        , name(rows.column(QStringLiteral("MFBez")))
        , table(rows.column(QStringLiteral("MFDBTabelle")))
        , column(rows.column(QStringLiteral("MFDBFeldName")))
        , type(rows.column(QStringLiteral("MFDBFeldTyp")))
    {
    }
    int maskId, id, nr, name, table, column, type;
    core::RepeatedValue<QString> tables;
    core::RepeatedValue<QString> types;
};

QString trimmedName(const Value& value)
{
    return value.toText().trimmed().left(50);
}

void addField(TMaskSet& mask, const core::SteppedRows& rows, FieldColumns& at, core::SharedTexts& texts)
{
    const RowValue& id = rows.stored(at.id);
    const Value nr = rows.value(at.nr);
    const Value name = rows.value(at.name);
    const auto number = core::intNumber(id);
    if (!number || nr.isNull() || name.isNull() || !Crt_MFSItem(&mask, true))
        return;
    TMaskFeldSet& f = *mask.ActMFS;
    f.WMFID = *number;
    f.WMFNr = texts(core::cutText(nr, 80));
    f.WMFBez = texts(core::cutText(name, 50));
    f.WMFDBTabelle = at.tables.read(rows.stored(at.table), [&](const Value& v) { return texts(trimmedName(v)); });
    f.WMFDBFeldName = texts(trimmedName(rows.value(at.column)));
    f.WMFDBFeldTyp = at.types.read(rows.stored(at.type), [&](const Value& v) { return texts(core::cutText(v, 1)); });
}

struct ContentColumns {
    explicit ContentColumns(const core::SteppedRows& rows)
        : maskId(rows.column(QStringLiteral("MaskID")))
        , fieldId(rows.column(QStringLiteral("MFID")))
        , language(rows.column(QStringLiteral("SPID")))
        , data(rows.column(QStringLiteral("MIFeldData")))
        , width(rows.column(QStringLiteral("MIFeldGroesse")))
        , charset(rows.column(QStringLiteral("MIFeldFontCharset")))
        , color(rows.column(QStringLiteral("MIFeldFontColor")))
        , height(rows.column(QStringLiteral("MIFeldFontHeight")))
        , name(rows.column(QStringLiteral("MIFeldFontName")))
        , pitch(rows.column(QStringLiteral("MIFeldFontPitch")))
        , size(rows.column(QStringLiteral("MIFeldFontSize")))
        , style(rows.column(QStringLiteral("MIFeldFontStyle")))
    {
    }
    int maskId, fieldId, language, data, width, charset, color, height, name, pitch, size, style;
};

// One content row into a new content of the field; a Null in any value column, or a number
// column that is no whole number, drops the row. A field's contents stay in the order of their
// languages, those of one language in the order their rows come.
void addContent(TMaskFeldSet& field, const core::SteppedRows& rows, const ContentColumns& at, FontNames& fonts,
                core::SharedTexts& texts)
{
    const auto language = core::intNumber(rows.stored(at.language));
    const Value data = rows.value(at.data);
    const auto width = core::intNumber(rows.stored(at.width));
    // An unknown colour text gives the colour of window text; the load goes on.
    const auto charset = fonts.charset(rows.stored(at.charset));
    const auto color = fonts.color(rows.stored(at.color));
    const auto height = core::intNumber(rows.stored(at.height));
    const auto name = fonts.name(rows.stored(at.name));
    const auto pitch = fonts.pitch(rows.stored(at.pitch));
    const auto size = core::intNumber(rows.stored(at.size));
    const auto style = fonts.style(rows.stored(at.style));
    if (!language || data.isNull() || !width || !charset || !color || !height || !name || !pitch || !size || !style)
        return;
    TMaskFeldInhaltSet* before = nullptr;
    for (TMaskFeldInhaltSet* c = field.LastMFIS; c && c->WSpracheID > *language; c = c->VorMFIS)
        before = c;
    if (!core::maskContents(field).createBefore(before))
        return;
    TMaskFeldInhaltSet& c = *field.ActMFIS;
    c.WSpracheID = *language;
    c.WFeldData = texts(core::cutText(data, 200));
    c.WFeldGroesse = *width;
    c.WFeldFontCharset = *charset;
    c.WFeldFontColor = *color;
    c.WFeldFontHeight = *height;
    c.WFeldFontName = *name;
    c.WFeldFontPitch = *pitch;
    c.WFeldFontSize = *size;
    c.WFeldFontStyle = *style;
}

quint64 fieldKey(qint64 maskId, qint64 mfid)
{
    return (quint64(quint32(maskId)) << 32) | quint32(mfid);
}

// Fields of every mask in memory that has none yet, then contents of every field that has none
// yet; masks and fields loaded earlier keep theirs. Fields come in the order of MFNr, then MFBez;
// a field's contents in the order of their languages, every language.
void readFieldsAndContents(core::Connection db, Pace& pace, Scope scope)
{
    QHash<int, QList<TMaskSet*>> lackingFields;
    std::vector<int> ids;
    std::size_t inMemory = 0;
    for (TMaskSet* m = FirstMS; m && !PGM_End; m = m->NachMS) {
        ++inMemory;
        if (m->FirstMFS) {
            if (scope == Scope::OneMask)
                pace.step();
            continue;
        }
        QList<TMaskSet*>& same = lackingFields[m->WMaskID];
        if (same.isEmpty())
            ids.push_back(m->WMaskID);
        same.append(m);
    }
    // A load of the other masks asks for the whole tables when most masks in memory lack rows.
    const auto wholeTable = [&] { return scope == Scope::OtherMasks && 2 * ids.size() >= inMemory; };
    TMaskSet* current = nullptr;
    std::size_t fieldRows = 0;
    core::SharedTexts texts;
    forRowsOfMasks<FieldColumns>(db, QStringLiteral("SELECT * FROM TMaskenFelder WHERE (MFAktKZ=-1)"),
                                 QStringLiteral(" ORDER BY MaskID, MFNr, MFBez"), ids, wholeTable(),
                                 [&](const core::SteppedRows& rows, FieldColumns& at) {
                                     const auto maskId = core::intNumber(rows.stored(at.maskId));
                                     const auto same = lackingFields.constFind(maskId.value_or(0));
                                     if (same == lackingFields.cend())
                                         return;
                                     for (TMaskSet* m : *same) {
                                         current = m;
                                         ++fieldRows;
                                         addField(*m, rows, at, texts);
                                         pace.step();
                                     }
                                 });
    if (PGM_End) {
        ActMS = current;
        return;
    }

    // Sized for the fields just read: a table grown row by row frees its smaller ones on the way,
    // and a free at the top of the heap lets it give the memory of the load back to the system.
    QHash<quint64, TMaskFeldSet*> lackingContents;
    lackingContents.reserve(qsizetype(fieldRows));
    ids.clear();
    for (TMaskSet* m = FirstMS; m && !PGM_End; m = m->NachMS) {
        bool lacking = false;
        for (TMaskFeldSet* f = m->FirstMFS; f && !PGM_End; f = f->NachMFS) {
            if (f->FirstMFIS) {
                pace.step();
            } else {
                lackingContents.insert(fieldKey(m->WMaskID, f->WMFID), f);
                lacking = true;
            }
        }
        if (lacking && std::find(ids.begin(), ids.end(), m->WMaskID) == ids.end())
            ids.push_back(m->WMaskID);
    }
    FontNames fonts(texts);
    forRowsOfMasks<ContentColumns>(db, QStringLiteral("SELECT * FROM ATMaskenFeldInhalt_Mod2 WHERE (MIAktKZ=-1)"), QString(),
                                   ids, wholeTable(), [&](const core::SteppedRows& rows, const ContentColumns& at) {
                                       const auto maskId = core::wholeNumber(rows.stored(at.maskId));
                                       const auto mfid = core::wholeNumber(rows.stored(at.fieldId));
                                       TMaskFeldSet* field =
                                           maskId && mfid ? lackingContents.value(fieldKey(*maskId, *mfid)) : nullptr;
                                       if (!field)
                                           return;
                                       addContent(*field, rows, at, fonts, texts);
                                       pace.step();
                                   });
    ActMS = PGM_End ? current : nullptr;
}

// Runs one load under the guard; a failing record set ends it, keeping what was read.
template <typename Load> void runLoad(Load load)
{
    if (loadRunning)
        return;
    loadRunning = true;
    try {
        load();
    } catch (const LoadFailed&) {
    } catch (const platform::DbError&) {
    }
    loadRunning = false;
}

} // namespace

void Read_Masken_Area(core::Connection db, const QString& WMaskName)
{
    runLoad([&] {
        Pace pace;
        for (TMaskSet* m = FirstMS; m && !PGM_End;) {
            TMaskSet* next = m->NachMS;
            if (m->WMaskBez == WMaskName)
                Del_MSItem(m);
            pace.step();
            m = next;
        }
        if (PGM_End)
            return;
        readMaskRows(db, QStringLiteral("SELECT * FROM TMasken WHERE (MaskBez=?) AND (MaskAktKZ=-1) ORDER BY MaskBez, MaskID"),
                     {Stored(WMaskName)}, pace);
        if (!PGM_End)
            readFieldsAndContents(db, pace, Scope::OneMask);
    });
}

void Read_Masken(core::Connection db, bool Bereinigen)
{
    runLoad([&] {
        Pace pace;
        if (Bereinigen) {
            while (FirstMS && !PGM_End) {
                Del_MSItem(FirstMS);
                pace.step();
            }
        }
        if (PGM_End)
            return;
        // The masks in memory are left out, compared as the database compares (letter case
        // ignored); the lookups later compare exactly.
        QString sql = QStringLiteral("SELECT * FROM TMasken WHERE (MaskAktKZ=-1)");
        platform::StoredList params;
        for (const TMaskSet& m : core::masks()) {
            if (m.WMaskBez.trimmed().isEmpty())
                continue;
            sql += QStringLiteral(" AND (MaskBez<>?)");
            params.emplace_back(m.WMaskBez);
        }
        sql += QStringLiteral(" ORDER BY MaskBez, MaskID");
        readMaskRows(db, sql, params, pace);
        if (!PGM_End)
            readFieldsAndContents(db, pace, Scope::OtherMasks);
    });
}

void Read_Masken_Area(const QString& WMaskName)
{
    Read_Masken_Area(core::programConnection(), WMaskName);
}
void Read_Masken(bool Bereinigen)
{
    Read_Masken(core::programConnection(), Bereinigen);
}

// ---------------------------------------------------------------------------------------------
// Lookups

bool Get_MaskSetByBez(const QString& WMaskBez)
{
    if (WMaskBez.isEmpty())
        return false;
    return core::findFromCursor(core::masks(), [&](const TMaskSet& m) { return m.WMaskBez == WMaskBez; });
}

bool Set_Hauptmaske(const QString& maskName, const QString& nameInText)
{
    if (Get_MaskSetByBez(maskName))
        return true;
    platform::dialogs().message(
        QStringLiteral(" Fehlermeldung "),
        QStringLiteral("Die Maske \"%1\" konnte nicht gefunden werden!  Bitte setzen Sie sich mit Halvex in Verbindung!")
            .arg(nameInText.isEmpty() ? maskName : nameInText));
    return false;
}

bool Get_MaskFeldSetByBez(const QString& WMFBez, TMaskSet* WMS)
{
    if (!WMS || WMFBez.isEmpty())
        return false;
    return core::findFromCursor(core::maskFields(*WMS), [&](const TMaskFeldSet& f) { return f.WMFBez == WMFBez; });
}

bool Get_MaskFeldSetByMFID(int WMFID, TMaskSet* WMS)
{
    if (!WMS || WMFID <= 0)
        return false;
    return core::findFromCursor(core::maskFields(*WMS), [&](const TMaskFeldSet& f) { return f.WMFID == WMFID; });
}

bool Get_MaskFeldSetByMFIDStr(const QString& WMFIDStr, TMaskSet* WMS)
{
    const QString text = WMFIDStr.trimmed();
    if (!core::isKeyText(text))
        return false;
    bool ok = false;
    const int id = text.toInt(&ok);
    return ok && Get_MaskFeldSetByMFID(id, WMS);
}

QString maskFieldText(const QString& mask, const QString& field, const QString& fallback)
{
    TMaskSet* const current = ActMS;
    TMaskFeldInhaltSet* content = nullptr;
    const bool found = Get_MaskSetByBez(mask) && Get_MaskFeldInhaltSetByBez(field, liLanguageID, ActMS, &content);
    ActMS = current;
    return found && content ? content->WFeldData : fallback;
}

bool Get_MaskFeldInhaltSetByBez(const QString& WMFBez, int WSprachID, TMaskSet* WMS, TMaskFeldInhaltSet** Inhalt)
{
    if (Inhalt)
        *Inhalt = nullptr;
    if (!WMS || WMFBez.isEmpty() || WSprachID <= 0)
        return false;
    if (!Get_MaskFeldSetByBez(WMFBez, WMS))
        return false;
    TMaskFeldSet& field = *WMS->ActMFS;
    if (!core::findFromCursor(core::maskContents(field),
                              [&](const TMaskFeldInhaltSet& c) { return c.WSpracheID == WSprachID; }))
        return false;
    if (Inhalt)
        *Inhalt = field.ActMFIS;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Language

namespace {

// Both language lookups search the active rows of TSprachen; a failing open counts as not found.
bool findLanguage(core::Connection db, const QString& criterion, const Value& value, Recordset& rs)
{
    rs = core::openSilent(db, QStringLiteral("TSprachen"));
    try {
        return RFindFirst(rs, criterion + QStringLiteral(" and SPAktKZ = -1"), {value});
    } catch (const platform::DbError&) {
        return false;
    }
}

} // namespace

bool Get_SpracheIDStr(core::Connection db, const QString& psSPBez, QString& psSPID)
{
    psSPID.clear();
    if (psSPBez.isEmpty())
        return false;
    Recordset rs;
    if (!findLanguage(db, QStringLiteral("SPBez = ?"), Value(psSPBez), rs))
        return false;
    psSPID = rs.field(QStringLiteral("SPID")).toText().trimmed();
    return true;
}

bool Get_SpracheNameByISPID(core::Connection db, int WSPID, QString& WSPBez)
{
    WSPBez.clear();
    if (WSPID < 1)
        return false;
    Recordset rs;
    if (!findLanguage(db, QStringLiteral("SPID = ?"), Value(WSPID), rs))
        return false;
    WSPBez = rs.field(QStringLiteral("SPBez")).toText();
    return true;
}

void Erm_Sprache(core::Connection db)
{
    sLanguageTitel.clear();
    sLanguageID.clear();
    liLanguageID = 0;
    QString value;
    if (!Get_Definition(db, QStringLiteral("Sprache"), 1, value))
        return;
    sLanguageID = value.trimmed();
    bool ok = false;
    const int id = sLanguageID.toInt(&ok);
    liLanguageID = ok ? id : 0;
    Get_SpracheNameByISPID(db, liLanguageID, sLanguageTitel);
}

bool Get_SpracheIDStr(const QString& psSPBez, QString& psSPID)
{
    return Get_SpracheIDStr(core::programConnection(), psSPBez, psSPID);
}

bool Get_SpracheNameByISPID(int WSPID, QString& WSPBez)
{
    return Get_SpracheNameByISPID(core::programConnection(), WSPID, WSPBez);
}

void Erm_Sprache()
{
    Erm_Sprache(core::programConnection());
}
