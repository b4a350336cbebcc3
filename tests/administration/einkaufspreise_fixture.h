#pragma once
// A data folder with the demo reference rows (maker's customer 1, price types IB = 1 and EK = 2,
// currency 1 "EUR", article types 1 "Lichtband", 2, 3) plus, in place of the demo catalogue, a
// small catalogue with prices:
//
//   ArtID ArtNr   type                 IB      EK (maker, EUR)
//   10    A-100   2                    12,50   7,25
//   11    A-200   2                    -       9,00
//   12    B-100   3                    -       -
//   13    A-100   2 (name sorts after 10)  -   -
//   14    LB-1    1 Lichtband          -       100,00
//   15    X-1     2, article inactive  -       5,00
//   16    Z-1     4, type inactive     -       -
//   17    Ärger-1 3                    -       -
//
// and prices that no purchase-price routine may touch: article 10's EK for customer 2, in
// currency 2, an inactive EK row, and the IB row.
#include "administration/einkaufspreise.h"
#include "core/base/benutzer.h"
#include "platform/dialogs.h"
#include "support/fixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace testsupport {

class EinkaufspreisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BenutzerSet.rliBEID = 1;
        clearDemoCatalogue(db());
        exec("INSERT INTO TArtikelArten (TypID, TypNr, TypName1, TypAktKZ) VALUES (4, 'ZB', 'Zubehör', 0)");
        exec("INSERT INTO TPreisWaehrung (PWID, PWWaehrungBez, PWWaehrungBanken) VALUES (2, 'Pfund', 'GBP')");
        const char* articles[] = {"(10, 'A-100', 'Aufhänger kurz', 2, -1)",
                                  "(11, 'A-200', 'Aufhänger lang', 2, -1)",
                                  "(12, 'B-100', 'Netzteil', 3, -1)",
                                  "(13, 'A-100', 'Aufhänger kurz, zweites', 2, -1)",
                                  "(14, 'LB-1', 'Lichtband 1', 1, -1)",
                                  "(15, 'X-1', 'Ausgelaufen', 2, 0)",
                                  "(16, 'Z-1', 'Zubehör', 4, -1)",
                                  "(17, 'Ärger-1', 'Umlaut', 3, -1)"};
        for (const char* a : articles)
            exec(QStringLiteral("INSERT INTO TArtikel (ArtID, ArtNr, ArtName1, TypID, ArtAktKZ) VALUES %1")
                     .arg(QString::fromUtf8(a)));
        // ArtID, KDID, PAID, PWID, PRSWert, PRSAktKZ
        const char* prices[] = {"(10, 1, 1, 1, 12.5, -1)", "(10, 1, 2, 1, 7.25, -1)", "(11, 1, 2, 1, 9, -1)",
                                "(14, 1, 2, 1, 100, -1)",  "(15, 1, 2, 1, 5, -1)",    "(10, 2, 2, 1, 3, -1)",
                                "(10, 1, 2, 2, 4, -1)",    "(12, 1, 2, 1, 8, 0)"};
        for (const char* p : prices)
            exec(QStringLiteral("INSERT INTO TPreis (ArtID, KDID, PAID, PWID, PRSWert, PRSAktKZ) VALUES %1")
                     .arg(QString::fromUtf8(p)));
        keys = administration::readPurchasePriceKeys(db(), QStringLiteral("EUR"), QStringLiteral("1"));
    }
    void TearDown() override { BenutzerSet = TBenutzerSet(); }

    platform::Database& db() { return *data.db(); }
    int exec(const QString& sql, const platform::Params& params = {}) { return data.exec(sql, params); }

    // Every TPreis row as one text, in key order: what "unchanged" is checked against.
    QStringList priceTable()
    {
        QStringList rows;
        platform::Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM TPreis ORDER BY PRSID"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cols;
            for (int c = 0; c < rs.fieldCount(); ++c)
                cols << (rs.field(c).isNull() ? QStringLiteral("<null>") : rs.field(c).toText());
            rows << cols.join(u'|');
        }
        return rows;
    }
    // The active purchase prices of the maker in EUR as "ArtID=value" texts, by ArtID.
    QStringList purchasePrices()
    {
        QStringList out;
        platform::Recordset rs =
            db().openRecordset(QStringLiteral("SELECT ArtID, PRSWert FROM TPreis WHERE KDID = 1 AND PAID = 2 AND PWID = 1 "
                                              "AND PRSAktKZ = -1 ORDER BY ArtID, PRSID"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toText() + u'=' + rs.field(1).toText();
        return out;
    }
    // The rows the purchase-price routines must leave alone.
    QStringList otherPrices()
    {
        QStringList out;
        platform::Recordset rs = db().openRecordset(QStringLiteral(
            "SELECT * FROM TPreis WHERE NOT (KDID = 1 AND PAID = 2 AND PWID = 1 AND PRSAktKZ = -1) ORDER BY PRSID"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(QStringLiteral("PRSID")).toText() + u'=' + rs.field(QStringLiteral("PRSWert")).toText();
        return out;
    }

    TempDataFolder data;
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed{dialogs};
    administration::PurchasePriceKeys keys;
};

} // namespace testsupport
