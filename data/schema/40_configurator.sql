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
    SABez           TEXT COLLATE NOCASE,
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
    ANEAB1          TEXT COLLATE NOCASE,
    ANEME1          INTEGER,
    ANEAE1          TEXT COLLATE NOCASE,
    ANEMB2          INTEGER,
    ANEAktKZ        INTEGER NOT NULL DEFAULT -1
);

-- The option path of a light-band article: gear-tray row, reflector, inner reflector, louvre.
-- An absent part is Null. Joined with "+" they give the maker's AFName2 of the article.
CREATE TABLE TLichtbandFelder (
    FeldID          INTEGER PRIMARY KEY AUTOINCREMENT,
    ArtID           INTEGER,
    Feld1           TEXT COLLATE NOCASE,
    Feld2           TEXT COLLATE NOCASE,
    Feld3           TEXT COLLATE NOCASE,
    Feld4           TEXT COLLATE NOCASE,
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
    SLFunktion1     TEXT COLLATE NOCASE,
    SLFunktionsTyp1 INTEGER,
    SLFunktion2     TEXT COLLATE NOCASE,
    SLFunktionsTyp2 INTEGER,
    SLFormelErgebnis TEXT COLLATE NOCASE,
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
    PLBLBSerie              TEXT COLLATE NOCASE,
    PLBLBSerieKurz          TEXT COLLATE NOCASE,
    ArtNr                   TEXT COLLATE NOCASE,
    KDIDStr                 TEXT COLLATE NOCASE,
    AFVariantNr             INTEGER,
    PLBAnzFelder            INTEGER,
    PLBSAIDStr              TEXT COLLATE NOCASE,
    PLBSABez                TEXT COLLATE NOCASE,
    PLBSAKurzStr            TEXT COLLATE NOCASE,
    PLBSALIDStr             TEXT COLLATE NOCASE,
    PLBSALTIDStr            TEXT COLLATE NOCASE,
    PLBSALTBez              TEXT COLLATE NOCASE,
    PLBWatIDStr             TEXT COLLATE NOCASE,
    PLBWatBez               TEXT COLLATE NOCASE,
    PLBWatLMP               TEXT COLLATE NOCASE,
    PLBWatWatt              TEXT COLLATE NOCASE,
    PLBWatKurzStr           TEXT COLLATE NOCASE,
    PLBVGIDStr              TEXT COLLATE NOCASE,
    PLBVGStr                TEXT COLLATE NOCASE,
    PLBLBReiheStr           TEXT COLLATE NOCASE,
    PLBFarbTragID           INTEGER,
    PLBFarbTragBez          TEXT COLLATE NOCASE,
    PLBFarbTragKurzBez      TEXT COLLATE NOCASE,
    PLBVDBez                TEXT COLLATE NOCASE,
    PLBVDKurzBez            TEXT COLLATE NOCASE,
    PLBVDKurzBez2           TEXT COLLATE NOCASE,
    PLBAufhAFIDStr          TEXT COLLATE NOCASE,
    PLBAufhKDIDStr          TEXT COLLATE NOCASE,
    PLBAufhArtIDStr         TEXT COLLATE NOCASE,
    PLBAufhAFVariantNrStr   TEXT COLLATE NOCASE,
    PLBAufhBez              TEXT COLLATE NOCASE,
    PLBRefStr               TEXT COLLATE NOCASE,
    PLBRefFarbID            INTEGER,
    PLBRefFarbBez           TEXT COLLATE NOCASE,
    PLBRefFarbKurzBez       TEXT COLLATE NOCASE,
    PLBIRefStr              TEXT COLLATE NOCASE,
    PLBIRefFarbID           INTEGER,
    PLBIRefFarbBez          TEXT COLLATE NOCASE,
    PLBIRefFarbKurzBez      TEXT COLLATE NOCASE,
    PLBRastStr              TEXT COLLATE NOCASE,
    PLBRastFarbID           INTEGER,
    PLBRastFarbBez          TEXT COLLATE NOCASE,
    PLBRastFarbKurzBez      TEXT COLLATE NOCASE,
    PLBEnddeckelFarbBez     TEXT COLLATE NOCASE,
    PLBEnddeckelFarbKurzBez TEXT COLLATE NOCASE,
    PLBBlindEhtStr          TEXT COLLATE NOCASE,
    PLBBlindEhtMitReflektor INTEGER,
    PLBNESTStr              TEXT COLLATE NOCASE,
    PLBNESTArtID            INTEGER,
    PLBNESTArtLaenge        INTEGER,
    PLBLBStr                TEXT COLLATE NOCASE,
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
    PLBErfDatum             TEXT COLLATE NOCASE,
    PLBErfZeit              TEXT COLLATE NOCASE,
    PLBErfUser              INTEGER,
    PLBAendDatum            TEXT COLLATE NOCASE,
    PLBAendZeit             TEXT COLLATE NOCASE,
    PLBAendUser             INTEGER,
    PLBAktKZ                INTEGER NOT NULL DEFAULT -1,
    PLBAufbauStr            TEXT COLLATE NOCASE,
    PLBAufbauKurzBezStr     TEXT COLLATE NOCASE,
    PLBAufbauKurzStr        TEXT COLLATE NOCASE
);
CREATE INDEX TProjektLichtband_PID ON TProjektLichtband (PID, PLBNr);

-- PLBSLAktKZ 0 marks a line row while a save runs; a finished save leaves none behind.
CREATE TABLE TProjektLichtbandStuecklisten (
    PLBSLID                     INTEGER PRIMARY KEY AUTOINCREMENT,
    PLBID                       INTEGER,
    PLBSLZeilenNr               INTEGER,
    PLBSLSonder                 INTEGER,
    PLBSLSLTBez                 TEXT COLLATE NOCASE,
    PLBSLArtID                  INTEGER,
    PLBSLArtNr                  TEXT COLLATE NOCASE,
    PLBSLArtName1               TEXT COLLATE NOCASE,
    PLBSLAFID                   INTEGER,
    PLBSLKDID                   INTEGER,
    PLBSLAFVariantNr            INTEGER,
    PLBSLAFNr                   TEXT COLLATE NOCASE,
    PLBSLAFName1                TEXT COLLATE NOCASE,
    PLBSLFunktion1              TEXT COLLATE NOCASE,
    PLBSLFunktionsTyp1          INTEGER,
    PLBSLFunktion2              TEXT COLLATE NOCASE,
    PLBSLFunktionsTyp2          INTEGER,
    PLBSLFormelErgebnis         TEXT COLLATE NOCASE,
    PLBSLMengeEinzeln           REAL,
    PLBSLMengejeLichtband       REAL,
    PLBSLMengePosition          REAL,
    PLBSLMengePositionErmittelt REAL,
    PLBLPPAID                   INTEGER,
    PLBSLListenPreis            CURRENCY,
    PLBSLVKPreis                CURRENCY,
    PLBSLErfDatum               TEXT COLLATE NOCASE,
    PLBSLErfZeit                TEXT COLLATE NOCASE,
    PLBSLErfUser                INTEGER,
    PLBSLAendDatum              TEXT COLLATE NOCASE,
    PLBSLAendZeit               TEXT COLLATE NOCASE,
    PLBSLAendUser               INTEGER,
    PLBSLAktKZ                  INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TProjektLichtbandStuecklisten_PLBID ON TProjektLichtbandStuecklisten (PLBID, PLBSLZeilenNr);
