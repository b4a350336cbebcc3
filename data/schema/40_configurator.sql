-- The configurator's tables: the catalogue tables only the configurator reads (exchange rates,
-- protection classes and their lists, forbidden combinations, light-band fields, parts lists)
-- and the project's light bands with their bill-of-materials lines.
--
-- Declared types as in 10_core.sql: keys and numbers INTEGER, Yes/No INTEGER -1/0, money
-- CURRENCY, Jet dates DATETIME (serial days), texts TEXT with the program's collation.

-- Exchange rates of a currency for a period. The validity is compared with today's serial day
-- number, so the two columns hold serial days.
CREATE TABLE TPreisWaehrungskurse (
    PWKID           INTEGER PRIMARY KEY AUTOINCREMENT,
    PWID            INTEGER,
    PWKUmrechkurs   CURRENCY,
    PWKGueltigAb    DATETIME,
    PWKGueltigBis   DATETIME,
    PWKAktKZ        INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TPreisWaehrungskurse_PWID ON TPreisWaehrungskurse (PWID);

-- Protection classes; a band keeps the key as text (PLBSAIDStr).
CREATE TABLE TSchutzarten (
    SAID            INTEGER PRIMARY KEY AUTOINCREMENT,
    SABez           TEXT COLLATE NOCASE_DE,
    SAAktKZ         INTEGER NOT NULL DEFAULT -1
);

-- Which protection classes a list holds; an article names a list through its title
-- (TArtikel.SALTID -> TSchutzartenListenTitel.SALID).
CREATE TABLE TSchutzartenListen (
    SALID           INTEGER,
    SAID            INTEGER,
    SALAktKZ        INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TSchutzartenListen_SALID ON TSchutzartenListen (SALID, SAID);

-- Forbidden combinations: value ANEAB1 of characteristic ANEMB1 excludes value ANEAE1 of
-- characteristic ANEME1. Only rows without a second characteristic (ANEMB2 Null) are used.
CREATE TABLE TAusprNichtErlaubt (
    ANEID           INTEGER PRIMARY KEY AUTOINCREMENT,
    ANEMB1          INTEGER,
    ANEAB1          TEXT COLLATE NOCASE_DE,
    ANEME1          INTEGER,
    ANEAE1          TEXT COLLATE NOCASE_DE,
    ANEMB2          INTEGER,
    ANEAktKZ        INTEGER NOT NULL DEFAULT -1
);

-- The option path of a light-band article: gear-tray row, reflector, inner reflector, louvre.
-- An absent part is Null. Joined with "+" they give the maker's AFName2 of the article.
CREATE TABLE TLichtbandFelder (
    FeldID          INTEGER PRIMARY KEY AUTOINCREMENT,
    ArtID           INTEGER,
    Feld1           TEXT COLLATE NOCASE_DE,
    Feld2           TEXT COLLATE NOCASE_DE,
    Feld3           TEXT COLLATE NOCASE_DE,
    Feld4           TEXT COLLATE NOCASE_DE,
    FeldAktKZ       INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TLichtbandFelder_ArtID ON TLichtbandFelder (ArtID);
CREATE INDEX TLichtbandFelder_Feld1 ON TLichtbandFelder (Feld1, Feld2, Feld3);

-- The parts list of a light-band article (SLArtID_Top). A part is a fixed article (SLArtID) or
-- comes from a selection matrix (SLFunktion1, type 2); its quantity per band from a formula
-- (SLFunktion2, type 4, result register SLFormelErgebnis), a matrix (type 2) or SLMenge.
CREATE TABLE TStueckliste (
    SLID            INTEGER PRIMARY KEY AUTOINCREMENT,
    SLArtID_Top     INTEGER,
    SLLfdNr         INTEGER,
    SLArtID         INTEGER,
    SLFunktion1     TEXT COLLATE NOCASE_DE,
    SLFunktionsTyp1 INTEGER,
    SLFunktion2     TEXT COLLATE NOCASE_DE,
    SLFunktionsTyp2 INTEGER,
    SLFormelErgebnis TEXT COLLATE NOCASE_DE,
    SLMenge         REAL,
    SLAktKZ         INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TStueckliste_SLArtID_Top ON TStueckliste (SLArtID_Top, SLLfdNr);

-- ---------------------------------------------------------------------------------------------
-- The light bands of a project and their bill-of-materials lines. No foreign-key constraints:
-- the program deletes a band's lines itself, and the transfer program adds lines after their
-- band. Key texts (...IDStr) hold decimal numbers as text. The build-up columns are written by
-- the transfer program only; the configurator keeps them as they are.

CREATE TABLE TProjektLichtband (
    PLBID                   INTEGER PRIMARY KEY AUTOINCREMENT,
    PID                     INTEGER,
    PLBNr                   INTEGER,
    PLBLBSerie              TEXT COLLATE NOCASE_DE,
    PLBLBSerieKurz          TEXT COLLATE NOCASE_DE,
    ArtNr                   TEXT COLLATE NOCASE_DE,
    KDIDStr                 TEXT COLLATE NOCASE_DE,
    AFVariantNr             INTEGER,
    PLBAnzFelder            INTEGER,
    PLBSAIDStr              TEXT COLLATE NOCASE_DE,
    PLBSABez                TEXT COLLATE NOCASE_DE,
    PLBSAKurzStr            TEXT COLLATE NOCASE_DE,
    PLBSALIDStr             TEXT COLLATE NOCASE_DE,
    PLBSALTIDStr            TEXT COLLATE NOCASE_DE,
    PLBSALTBez              TEXT COLLATE NOCASE_DE,
    PLBWatIDStr             TEXT COLLATE NOCASE_DE,
    PLBWatBez               TEXT COLLATE NOCASE_DE,
    PLBWatLMP               TEXT COLLATE NOCASE_DE,
    PLBWatWatt              TEXT COLLATE NOCASE_DE,
    PLBWatKurzStr           TEXT COLLATE NOCASE_DE,
    PLBVGIDStr              TEXT COLLATE NOCASE_DE,
    PLBVGStr                TEXT COLLATE NOCASE_DE,
    PLBLBReiheStr           TEXT COLLATE NOCASE_DE,
    PLBFarbTragID           INTEGER,
    PLBFarbTragBez          TEXT COLLATE NOCASE_DE,
    PLBFarbTragKurzBez      TEXT COLLATE NOCASE_DE,
    PLBVDBez                TEXT COLLATE NOCASE_DE,
    PLBVDKurzBez            TEXT COLLATE NOCASE_DE,
    PLBVDKurzBez2           TEXT COLLATE NOCASE_DE,
    PLBAufhAFIDStr          TEXT COLLATE NOCASE_DE,
    PLBAufhKDIDStr          TEXT COLLATE NOCASE_DE,
    PLBAufhArtIDStr         TEXT COLLATE NOCASE_DE,
    PLBAufhAFVariantNrStr   TEXT COLLATE NOCASE_DE,
    PLBAufhBez              TEXT COLLATE NOCASE_DE,
    PLBRefStr               TEXT COLLATE NOCASE_DE,
    PLBRefFarbID            INTEGER,
    PLBRefFarbBez           TEXT COLLATE NOCASE_DE,
    PLBRefFarbKurzBez       TEXT COLLATE NOCASE_DE,
    PLBIRefStr              TEXT COLLATE NOCASE_DE,
    PLBIRefFarbID           INTEGER,
    PLBIRefFarbBez          TEXT COLLATE NOCASE_DE,
    PLBIRefFarbKurzBez      TEXT COLLATE NOCASE_DE,
    PLBRastStr              TEXT COLLATE NOCASE_DE,
    PLBRastFarbID           INTEGER,
    PLBRastFarbBez          TEXT COLLATE NOCASE_DE,
    PLBRastFarbKurzBez      TEXT COLLATE NOCASE_DE,
    PLBEnddeckelFarbBez     TEXT COLLATE NOCASE_DE,
    PLBEnddeckelFarbKurzBez TEXT COLLATE NOCASE_DE,
    PLBBlindEhtStr          TEXT COLLATE NOCASE_DE,
    PLBBlindEhtMitReflektor INTEGER,
    PLBNESTStr              TEXT COLLATE NOCASE_DE,
    PLBNESTArtID            INTEGER,
    PLBNESTArtLaenge        INTEGER,
    PLBLBStr                TEXT COLLATE NOCASE_DE,
    PLBAbschlag             INTEGER,
    PLBPAID                 INTEGER,
    PLBRabatt               CURRENCY,
    PLBPWID                 INTEGER,
    PLBAnzLB                INTEGER,
    PLBMaxLBLaenge          REAL,
    PLBMaxLBEinheiten       INTEGER,
    PLBMeldungMaxLBEinheiten INTEGER,
    PLBEinheiten            INTEGER,
    PLBBlindeinheiten       INTEGER,
    PLBErfDatum             TEXT COLLATE NOCASE_DE,
    PLBErfZeit              TEXT COLLATE NOCASE_DE,
    PLBErfUser              INTEGER,
    PLBAendDatum            TEXT COLLATE NOCASE_DE,
    PLBAendZeit             TEXT COLLATE NOCASE_DE,
    PLBAendUser             INTEGER,
    PLBAktKZ                INTEGER NOT NULL DEFAULT -1,
    PLBAufbauStr            TEXT COLLATE NOCASE_DE,
    PLBAufbauKurzBezStr     TEXT COLLATE NOCASE_DE,
    PLBAufbauKurzStr        TEXT COLLATE NOCASE_DE
);
CREATE INDEX TProjektLichtband_PID ON TProjektLichtband (PID, PLBNr);

-- PLBSLAktKZ 0 marks a line row while a save runs; a finished save leaves none behind.
CREATE TABLE TProjektLichtbandStuecklisten (
    PLBSLID                     INTEGER PRIMARY KEY AUTOINCREMENT,
    PLBID                       INTEGER,
    PLBSLZeilenNr               INTEGER,
    PLBSLSonder                 INTEGER,
    PLBSLSLTBez                 TEXT COLLATE NOCASE_DE,
    PLBSLArtID                  INTEGER,
    PLBSLArtNr                  TEXT COLLATE NOCASE_DE,
    PLBSLArtName1               TEXT COLLATE NOCASE_DE,
    PLBSLAFID                   INTEGER,
    PLBSLKDID                   INTEGER,
    PLBSLAFVariantNr            INTEGER,
    PLBSLAFNr                   TEXT COLLATE NOCASE_DE,
    PLBSLAFName1                TEXT COLLATE NOCASE_DE,
    PLBSLFunktion1              TEXT COLLATE NOCASE_DE,
    PLBSLFunktionsTyp1          INTEGER,
    PLBSLFunktion2              TEXT COLLATE NOCASE_DE,
    PLBSLFunktionsTyp2          INTEGER,
    PLBSLFormelErgebnis         TEXT COLLATE NOCASE_DE,
    PLBSLMengeEinzeln           REAL,
    PLBSLMengejeLichtband       REAL,
    PLBSLMengePosition          REAL,
    PLBSLMengePositionErmittelt REAL,
    PLBLPPAID                   INTEGER,
    PLBSLListenPreis            CURRENCY,
    PLBSLVKPreis                CURRENCY,
    PLBSLErfDatum               TEXT COLLATE NOCASE_DE,
    PLBSLErfZeit                TEXT COLLATE NOCASE_DE,
    PLBSLErfUser                INTEGER,
    PLBSLAendDatum              TEXT COLLATE NOCASE_DE,
    PLBSLAendZeit               TEXT COLLATE NOCASE_DE,
    PLBSLAendUser               INTEGER,
    PLBSLAktKZ                  INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TProjektLichtbandStuecklisten_PLBID ON TProjektLichtbandStuecklisten (PLBID, PLBSLZeilenNr);
