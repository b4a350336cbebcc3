#include "core/masks.h"

#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/fonts.h"
#include "core/base/globals.h"
#include "core/base/record_fields.h"
#include "core/base/waiting.h"
#include "core/mask_records.h"

#include <QHash>

#include <algorithm>
#include <vector>

using platform::Recordset;
using platform::Value;

// ---------------------------------------------------------------------------------------------
// Loading

namespace {

// A second load must not start while one lets the event loop run: both would walk the list.
bool loadRunning = false;

// Ends a whole load: a record set of the load could not be opened or read.
struct LoadFailed { };

Recordset openForLoad(core::Connection db, const QString& sql, const platform::Params& params = {})
{
    if (!db.isOpen())
        throw LoadFailed();
    try {
        return db->openRecordset(sql, params);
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
// one of the row before, which is compared before the name is hashed.
class FontNames {
public:
    QColor color(const QString& name)
    {
        return lookUp(colors_, lastColor_, name, [](const QString& n) { return Get_FontColorByFontColorName(n); });
    }
    int charset(const QString& name)
    {
        return lookUp(charsets_, lastCharset_, name, [](const QString& n) { return Get_FontCharsetByFontCharsetName(n, 1); });
    }

private:
    template <typename T> struct Last {
        QString name;
        T value{};
        bool set = false;
    };
    template <typename T, typename Convert>
    static T lookUp(QHash<QString, T>& known, Last<T>& last, const QString& name, Convert convert)
    {
        if (last.set && last.name == name)
            return last.value;
        auto it = known.constFind(name);
        if (it == known.cend())
            it = known.insert(name, convert(name));
        last = {name, *it, true};
        return *it;
    }

    QHash<QString, QColor> colors_;
    QHash<QString, int> charsets_;
    Last<QColor> lastColor_;
    Last<int> lastCharset_;
};

void readMaskRows(core::Connection db, const QString& sql, const platform::Params& params, Pace& pace)
{
    Recordset rs = openForLoad(db, sql, params);
    for (; !rs.eof() && !PGM_End; rs.moveNext()) {
        const Value id = rs.field(QStringLiteral("MaskID"));
        const Value name = rs.field(QStringLiteral("MaskBez"));
        const auto number = core::positiveNumber(id);
        if (number && !name.isNull() && Crt_MSItem(true)) {
            ActMS->WMaskID = *number;
            ActMS->WMaskIDStr = core::keyText(id);
            ActMS->WMaskBez = core::cutText(name, 50);
        }
        pace.step();
    }
}

// Runs a statement over the rows of the given masks: "(MaskID IN (?, ...))" goes between
// `head` and `tail`, for as many masks at a time as the engine takes parameters. One query
// for all masks instead of one per mask or per field: the rows are the same, and the start-up
// does not wait for hundreds of statements.
template <typename Row>
void forRowsOfMasks(core::Connection db, const QString& head, const QString& tail, const std::vector<int>& ids, Row row)
{
    constexpr std::size_t kChunk = 500;
    for (std::size_t at = 0; at < ids.size() && !PGM_End; at += kChunk) {
        const std::size_t n = std::min(kChunk, ids.size() - at);
        platform::Params params;
        QString in;
        for (std::size_t i = 0; i < n; ++i) {
            in += i ? QStringLiteral(", ?") : QStringLiteral("?");
            params.emplace_back(ids[at + i]);
        }
        Recordset rs = openForLoad(db, head + QStringLiteral("(MaskID IN (") + in + QStringLiteral("))") + tail, params);
        for (; !rs.eof() && !PGM_End; rs.moveNext())
            row(rs);
    }
}

void addField(TMaskSet& mask, const Recordset& rs)
{
    const Value id = rs.field(QStringLiteral("MFID"));
    const Value nr = rs.field(QStringLiteral("MFNr"));
    const Value name = rs.field(QStringLiteral("MFBez"));
    const auto number = core::intNumber(id);
    if (!number || nr.isNull() || name.isNull() || !Crt_MFSItem(&mask, true))
        return;
    TMaskFeldSet& f = *mask.ActMFS;
    f.WMFID = *number;
    f.WMFIDStr = core::keyText(id);
    f.WMFNr = core::cutText(nr, 80);
    f.WMFBez = core::cutText(name, 50);
    f.WMFDBTabelle = rs.field(QStringLiteral("MFDBTabelle")).toText().trimmed().left(50);
    f.WMFDBFeldName = rs.field(QStringLiteral("MFDBFeldName")).toText().trimmed().left(50);
    f.WMFDBFeldTyp = core::cutText(rs.field(QStringLiteral("MFDBFeldTyp")), 1);
}

// One content row into a new content of the field; a Null in any value column, or a number
// column that is no whole number, drops the row.
void addContent(TMaskFeldSet& field, const Recordset& rs, FontNames& fonts)
{
    const auto language = core::intNumber(rs.field(QStringLiteral("SPID")));
    const Value data = rs.field(QStringLiteral("MIFeldData"));
    const auto width = core::intNumber(rs.field(QStringLiteral("MIFeldGroesse")));
    const Value charset = rs.field(QStringLiteral("MIFeldFontCharset"));
    const Value color = rs.field(QStringLiteral("MIFeldFontColor"));
    const auto height = core::intNumber(rs.field(QStringLiteral("MIFeldFontHeight")));
    const Value name = rs.field(QStringLiteral("MIFeldFontName"));
    const Value pitch = rs.field(QStringLiteral("MIFeldFontPitch"));
    const auto size = core::intNumber(rs.field(QStringLiteral("MIFeldFontSize")));
    const Value style = rs.field(QStringLiteral("MIFeldFontStyle"));
    if (!language || data.isNull() || !width || charset.isNull() || color.isNull() || !height || name.isNull()
        || pitch.isNull() || !size || style.isNull())
        return;
    if (!Crt_MFISItem(&field, true))
        return;
    TMaskFeldInhaltSet& c = *field.ActMFIS;
    c.WSpracheID = *language;
    c.WFeldData = core::cutText(data, 200);
    c.WFeldGroesse = *width;
    c.WFeldFontCharset = fonts.charset(charset.toText());
    // An unknown colour text gives the colour of window text; the load goes on.
    c.WFeldFontColor = fonts.color(color.toText());
    c.WFeldFontHeight = *height;
    c.WFeldFontName = core::cutText(name, 50);
    c.WFeldFontPitch = Get_FontPitchByFontPitchName(pitch.toText(), core::FontPitch::Default);
    c.WFeldFontSize = *size;
    c.WFeldFontStyle = Get_FontStyleByFontStyleCode(style.toText());
}

quint64 fieldKey(qint64 maskId, qint64 mfid)
{
    return (quint64(quint32(maskId)) << 32) | quint32(mfid);
}

// Fields of every mask in memory that has none yet, then contents of every field that has none
// yet; masks and fields loaded earlier keep theirs. Fields come in the order of MFNr, then MFBez;
// contents in the order the query returns them, every language.
void readFieldsAndContents(core::Connection db, Pace& pace, bool countLoadedMasks)
{
    QHash<int, QList<TMaskSet*>> lackingFields;
    std::vector<int> ids;
    for (TMaskSet* m = FirstMS; m && !PGM_End; m = m->NachMS) {
        if (m->FirstMFS) {
            if (countLoadedMasks)
                pace.step();
            continue;
        }
        QList<TMaskSet*>& same = lackingFields[m->WMaskID];
        if (same.isEmpty())
            ids.push_back(m->WMaskID);
        same.append(m);
    }
    TMaskSet* current = nullptr;
    forRowsOfMasks(db, QStringLiteral("SELECT * FROM TMaskenFelder WHERE "),
                   QStringLiteral(" AND (MFAktKZ=-1) ORDER BY MaskID, MFNr, MFBez"), ids, [&](const Recordset& rs) {
                       const auto maskId = core::intNumber(rs.field(QStringLiteral("MaskID")));
                       for (TMaskSet* m : lackingFields.value(maskId.value_or(0))) {
                           current = m;
                           addField(*m, rs);
                           pace.step();
                       }
                   });
    if (PGM_End) {
        ActMS = current;
        return;
    }

    QHash<quint64, TMaskFeldSet*> lackingContents;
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
    FontNames fonts;
    forRowsOfMasks(db, QStringLiteral("SELECT * FROM ATMaskenFeldInhalt_Mod2 WHERE "), QStringLiteral(" AND (MIAktKZ=-1)"),
                   ids, [&](const Recordset& rs) {
                       const auto maskId = core::wholeNumber(rs.field(QStringLiteral("MaskID")));
                       const auto mfid = core::wholeNumber(rs.field(QStringLiteral("MFID")));
                       TMaskFeldSet* field = maskId && mfid ? lackingContents.value(fieldKey(*maskId, *mfid)) : nullptr;
                       if (!field)
                           return;
                       addContent(*field, rs, fonts);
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
                     {Value(WMaskName)}, pace);
        if (!PGM_End)
            readFieldsAndContents(db, pace, true);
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
        platform::Params params;
        for (const TMaskSet& m : core::masks()) {
            if (m.WMaskBez.trimmed().isEmpty())
                continue;
            sql += QStringLiteral(" AND (MaskBez<>?)");
            params.emplace_back(m.WMaskBez);
        }
        sql += QStringLiteral(" ORDER BY MaskBez, MaskID");
        readMaskRows(db, sql, params, pace);
        if (!PGM_End)
            readFieldsAndContents(db, pace, false);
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
