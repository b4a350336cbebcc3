/*
 * Sets up the data the merge tests run on. The same reference rows go into the source and the
 * target, with every shifted key in the target 100 higher, so a merge has to match rows by their
 * content and not by their keys. On top of that, the source gets user data full of edge cases, and
 * the target gets rows that clash with that data. FilledPair fills both files in its constructor,
 * so every test derived from it starts from this pair.
 */
#pragma once
// The fixture pair: reference rows in both files under different keys, user data in the
// source, a few rows the target already holds in another letter case.
#include "merge_fixture.h"

namespace mergetest {

// Reference rows; `shift` moves every key so that the two files never agree on one.
inline void referenceRows(platform::Database& db, int shift)
{
    // Turns a reference key into the text put into the script. With shift 100, key 2 becomes
    // "102"; with shift 0 it stays "2".
    auto k = [shift](int key) { return QString::number(key + shift); };
    // Only the columns written as %1, %2 or %3 are shifted; the TPreisart keys 1, 2 and 7 are the
    // same in both files. A placeholder can appear more than once in a row. For example, the
    // maker's first customer article uses %1 for AFID, ArtID and KDID, so in the target all three
    // are 101. The maker's KDTyp is %2, the 'Hersteller' type.
    QString sql = QStringLiteral(R"(
INSERT INTO TBenutzer (BenutzerNr, Benutzer, Kennwort, BAktKZ) VALUES (%1, 'Admin', 'x', -1);
INSERT INTO TKundenTypen (KDTypID, KDTypBez, KDTypAktKZ) VALUES (%1, 'Projektkunden', -1);
INSERT INTO TKundenTypen (KDTypID, KDTypBez, KDTypAktKZ) VALUES (%2, 'Hersteller', -1);
INSERT INTO TKommunikationsarten (KomArtID, KomArt, KomArtAktKZ) VALUES (%1, 'Telefon', -1);
INSERT INTO TKommunikationsarten (KomArtID, KomArt, KomArtAktKZ) VALUES (%2, 'Fax', -1);
INSERT INTO TKommunikationsarten (KomArtID, KomArt, KomArtAktKZ) VALUES (%3, 'e-Mail', -1);
INSERT INTO TPreisart (PAID, PABez, PAAktKZ) VALUES (1, 'IB', -1), (2, 'EK', -1), (7, 'I1', -1);
INSERT INTO TPreisWaehrung (PWID, PWWaehrungBez, PWWaehrungBanken) VALUES (%1, 'Euro', 'EUR');
INSERT INTO TPreislisten (PLID, PLBez, PLJahr, PLLfdNr) VALUES (%1, 'Katalog', 2024, 1);
INSERT INTO TArtikel (ArtID, ArtNr, ArtName1) VALUES (%1, 'LB-100', 'Lichtband 100'), (%2, 'AH-1', 'Aufhänger'),
                                                     (%3, 'EVG-1', 'Vorschaltgerät');
INSERT INTO TKunden (KDID, KDTyp, KDNr, KDName1, KDOrt, KomID, KDAktKZ) VALUES (%1, %2, 'H1', 'Halvex Didirezu GmbH', 'Orlanfeld', NULL, -1);
INSERT INTO TFirma (FID, FNr, FName1, FName2, FOrt, FAktKZ) VALUES (%1, 'F1', 'Halvex Didirezu GmbH', 'Vertrieb, Lu.Marvosk', 'Orlanfeld', -1);
INSERT INTO TArtikelFremd (AFID, ArtID, KDID, AFVariantNr, AFNr, AFName1, AFName2) VALUES
    (%1, %1, %1, 0, 'K-LB-100', 'Band', NULL), (%2, %2, %1, 0, 'K-AH-1', 'Aufhänger', 'Pendel 1 m');
INSERT INTO TSchutzarten (SAID, SABez) VALUES (%1, 'IP20');
INSERT INTO TWattage (WatID, WatBez, WatLMP, WatWatt) VALUES (%1, '1x58W', 'T8', '58');
INSERT INTO TVorschaltgeraet (VGID, VGBez) VALUES (%1, 'EVG');
INSERT INTO TDefinitionsArt (DAID, DATitel, DAAktKZ) VALUES (%1, 'Default Firma', -1), (%2, 'MWST', -1), (%3, 'Sprache', -1);
)");
    // The three-argument arg replaces every %1, %2 and %3 in one pass, so the whole script runs
    // with one shift.
    db.executeScript(sql.arg(k(1), k(2), k(3)));
}

// User data of the source: customers, companies, groups, prices, projects with bands and
// lines, definitions; names that differ from the target's only in letter case and umlauts.
inline void sourceRows(platform::Database& db)
{
    db.executeScript(QStringLiteral(R"(
INSERT INTO TBenutzer (BenutzerNr, Benutzer, Kennwort, BErfUser, BAktKZ) VALUES (7, 'müller', 'geheim', 1, 0);
INSERT INTO TBenutzer (BenutzerNr, Benutzer, BAktKZ) VALUES (8, '   ', -1);
INSERT INTO TBenutzer (BenutzerNr, Benutzer, BAktKZ) VALUES (9, 'ADMIN', -1);
INSERT INTO TBenutzer (BenutzerNr, Benutzer, BErfUser, BAktKZ) VALUES (10, 'Neu', 9, -1);
INSERT INTO TKundenTypen (KDTypID, KDTypBez, KDTypErfUser, KDTypAendUser, KDTypAktKZ) VALUES (20, 'Händler', 7, 99, -1);
INSERT INTO TKommunikationsarten (KomArtID, KomArt, KomArtAktKZ) VALUES (30, 'Internet', -1);
INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomErfUser, KomAktKZ) VALUES
    (5, 1, 1, '0711 1', 7, -1), (5, 2, 30, 'www.o-brien.de', 1, 0), (6, 1, 2, '0711 2', NULL, -1),
    (8, 1, 1, '0711 3', 1, -1);
INSERT INTO TKunden (KDID, KDTyp, KDNr, KDName1, KDOrt, KomID, KDErfUser, KDAktKZ) VALUES
    (11, 20, 'K1', 'O''Brien Licht', 'Köln', 5, 7, -1),
    (12, 1, 'K2', 'ÄRGER AG', 'Bonn', NULL, 1, 0),
    (13, NULL, 'K3', 'Ohne Typ', 'Ulm', 6, 1, -1),
    (14, 77, 'K4', 'Typ fehlt', 'Ulm', 0, 1, -1);
INSERT INTO TFirma (FID, FNr, FName1, FName2, FOrt, KomID, FAktKZ) VALUES
    (21, 'F2', 'Zweite Firma', NULL, 'Kiel', 8, -1),
    (22, 'F3', 'Dritte Firma', '  vertrieb, lu.marvosk ', 'Kiel', NULL, -1),
    (23, NULL, '  ', NULL, NULL, NULL, -1);
INSERT INTO TPreis (PRSID, ArtID, KDID, PAID, PWID, PLID, PRSWert, PRSAktKZ) VALUES
    (1, 1, 1, 2, 1, NULL, 12.5, -1),
    (2, 2, 1, 2, 1, 1, 3.25, -1),
    (3, 1, 1, 1, 1, NULL, 99, -1),
    (4, 555, 1, 2, 1, NULL, 1, -1);
INSERT INTO TProjekt (PID, PNr, PName1, POrt, PDatum, KomID, FID, KDID, PLID, PErfUser, PAktKZ) VALUES
    (40, 'P1', 'Halle Nord', 'Köln', 45321, 5, 21, 11, 1, 7, -1),
    (41, 'P2', 'Inaktiv', 'Köln', 45321, NULL, NULL, NULL, NULL, 1, 0),
    (42, 'P1', 'Halle Nord', 'Köln', 45322, NULL, 22, 12, NULL, 1, -1),
    (43, 'P9', 'Schon da', 'Ulm', 45000, NULL, 1, 1, NULL, 1, -1);
INSERT INTO TProjekt (PID, PNr, PName1, POrt, PDatum, PWVorDatum, PErfUser, PAktKZ) VALUES
    (44, 'P5', 'Wiedervorlage', 'Ulm', 45400, 45414, 1, -1);
INSERT INTO TProjektLichtband (PLBID, PID, PLBNr, ArtNr, KDIDStr, AFVariantNr, PLBSABez, PLBWatBez, PLBVGStr,
    PLBVDBez, PLBVDKurzBez2, PLBAufhAFIDStr, PLBAufhKDIDStr, PLBAufhArtIDStr, PLBAufhAFVariantNrStr, PLBAufhBez,
    PLBErfUser, PLBAktKZ) VALUES
    (60, 40, 2, 'LB-100', '1', 0, 'ip20', '1x58W', 'Unbekannt', '5x2,5 + 2x1,5', '5', '2', '1|2|0', '2', '0', 'alt', 7, -1),
    (61, 40, 1, 'LB-100', '1', 0, NULL, 'keins', NULL, 'Sonder', 'X', NULL, '1', '2', '0', NULL, 1, -1),
    (62, 40, 3, 'LB-100', '1', 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 0),
    (63, 40, 4, 'LB-100', 'abc', 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, -1);
INSERT INTO TProjektLichtbandStuecklisten (PLBSLID, PLBID, PLBSLZeilenNr, PLBSLArtNr, PLBSLAFID, PLBSLKDID,
    PLBSLAFVariantNr, PLBLPPAID, PLBSLMengeEinzeln, PLBSLVKPreis, PLBSLErfUser, PLBSLAktKZ) VALUES
    (80, 60, 1, 'EVG-1', 0, 0, 0, 2, 2.5, 10.25, 7, -1),
    (81, 60, 2, 'LB-100', 1, 1, 0, 7, 1, 100, 1, -1),
    (82, 60, 2, 'AH-1', 0, 0, 0, NULL, 1, 1, 1, -1),
    (83, 60, 3, 'FEHLT', 5, 9, NULL, NULL, 1, 1, 1, -1),
    (84, 60, 4, 'AH-1', 0, 0, 0, NULL, 1, 1, 1, 0),
    (85, 61, NULL, 'AH-1', 0, 0, 0, NULL, 1, 1, 1, -1),
    (86, 61, NULL, 'AH-1', 0, 0, 0, NULL, 1, 1, 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAAktKZ) VALUES (50, 'Nur Quelle', -1), (51, 'Logo für Druckausgaben', -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DAktKZ) VALUES
    (1, 1, 1, '21', -1), (2, 2, 1, '19', -1), (3, 3, 1, 'english', -1), (4, 50, 1, 'neu', -1),
    (5, 51, 1, 'x.jpg', -1), (6, 999, 1, 'ohne Titel', -1);
)"));
}

// Rows the target holds already: the same names in other letter case; a project that differs
// from a source project only in its resubmission date; the maker's price of an article in
// another currency.
inline void targetRows(platform::Database& db)
{
    // These rows point at the target's shifted reference keys. KDTyp 101 and KDID 101 are the
    // target's project customer type and maker, and DTitel 101 to 103 are its three definition
    // kinds. Customer 600 and project 700 match source customer 12 and project 43 except for
    // letter case. Project 701 differs from source project 44 only in PWVorDatum, 45420 against
    // 45414. Price 300 is the maker's price for article 101 in currency 150, 'USD', not in Euro.
    db.executeScript(QStringLiteral(R"(
INSERT INTO TBenutzer (BenutzerNr, Benutzer, BAktKZ) VALUES (500, 'PELKAN', -1), (501, 'MÜLLER', -1);
INSERT INTO TKommunikation (KomID, KomLfdnr, KomNr) VALUES (41, 1, 'vorhanden');
INSERT INTO TKunden (KDID, KDTyp, KDNr, KDName1, KDOrt, KomID, KDAktKZ) VALUES (600, 101, 'k2', 'ärger ag', 'BONN', 50, -1);
INSERT INTO TProjekt (PID, PNr, PName1, POrt, PDatum, PAktKZ) VALUES (700, 'p9', 'SCHON DA', 'ulm', 45000, 0);
INSERT INTO TProjekt (PID, PNr, PName1, POrt, PDatum, PWVorDatum, PAktKZ) VALUES (701, 'P5', 'Wiedervorlage', 'Ulm', 45400, 45420, -1);
INSERT INTO TPreisWaehrung (PWID, PWWaehrungBez, PWWaehrungBanken) VALUES (150, 'Dollar', 'USD');
INSERT INTO TPreis (PRSID, ArtID, KDID, PAID, PWID, PLID, PRSWert, PRSAktKZ) VALUES (300, 101, 101, 2, 150, -1, 7.5, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DAktKZ) VALUES (900, 101, 1, '1', -1), (901, 102, 1, '16', -1),
    (902, 103, 1, 'English', -1);
)"));
}

// Both files filled as above: reference rows under different keys, the source's user data
// and the rows the target already holds.
class FilledPair : public MergeTest {
protected:
    // The steps run in this order so that the reference rows each file's user data points at are
    // already in that file when the user data is added.
    FilledPair()
    {
        // With shift 0, the source's reference keys are 1 to 3.
        referenceRows(src(), 0);
        // With shift 100, the target's reference keys are 101 to 103. For example, the tests
        // expect band 60's customer '1' to arrive as '101'.
        referenceRows(tgt(), 100);
        sourceRows(src());
        // The rows already in the target use the shifted keys written by the line above, such as
        // customer type 101.
        targetRows(tgt());
    }
};

} // namespace mergetest
