-- Core tables: customers, companies, projects, communication entries, settings, languages,
-- users and their rights, price types, currencies, prices and price lists.
--
-- Declared types decide how the record-set layer converts a value:
--   INTEGER keys, numbers and Yes/No (-1 / 0), REAL floating point, CURRENCY money,
--   DATETIME Jet date/time values (days since 30.12.1899), TEXT COLLATE NOCASE_DE texts.
-- NOCASE_DE is the case- and umlaut-folding German order. The layer installs it on every
-- connection; other SQLite tools load it as the extension nocase_de (see the README).
--
-- Change stamps: the date and the time are texts in the local short form, the user is the
-- user's number. Only the project keeps its stamps as Jet dates.

-- Customer types ("Projektkunden" is the type every customer saved by the customer form gets).
CREATE TABLE TKundenTypen (
    KDTypID         INTEGER PRIMARY KEY AUTOINCREMENT,
    KDTypBez        TEXT COLLATE NOCASE_DE,
    KDTypBem        TEXT COLLATE NOCASE_DE,
    KDTypErfDatum   TEXT COLLATE NOCASE_DE,
    KDTypErfZeit    TEXT COLLATE NOCASE_DE,
    KDTypErfUser    INTEGER,
    KDTypAendDatum  TEXT COLLATE NOCASE_DE,
    KDTypAendZeit   TEXT COLLATE NOCASE_DE,
    KDTypAendUser   INTEGER,
    KDTypAktKZ      INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TKundenTypen_KDTypBez ON TKundenTypen (KDTypBez);

CREATE TABLE TKunden (
    KDID            INTEGER PRIMARY KEY AUTOINCREMENT,
    KDTyp           INTEGER,
    KDNr            TEXT COLLATE NOCASE_DE,
    KDName1         TEXT COLLATE NOCASE_DE,
    KDName2         TEXT COLLATE NOCASE_DE,
    KDName3         TEXT COLLATE NOCASE_DE,
    KDName4         TEXT COLLATE NOCASE_DE,
    KDStrasse       TEXT COLLATE NOCASE_DE,
    KDPLZ           TEXT COLLATE NOCASE_DE,
    KDPostfach      TEXT COLLATE NOCASE_DE,
    KDPFPLZ         TEXT COLLATE NOCASE_DE,
    KDLand          TEXT COLLATE NOCASE_DE,
    KDOrt           TEXT COLLATE NOCASE_DE,
    KDBem           TEXT COLLATE NOCASE_DE,
    KomID           INTEGER,
    KDErfDatum      TEXT COLLATE NOCASE_DE,
    KDErfZeit       TEXT COLLATE NOCASE_DE,
    KDErfUser       INTEGER,
    KDAendDatum     TEXT COLLATE NOCASE_DE,
    KDAendZeit      TEXT COLLATE NOCASE_DE,
    KDAendUser      INTEGER,
    KDAktKZ         INTEGER NOT NULL DEFAULT -1
);
-- The start-up and the transfer look customers up by name and town.
CREATE INDEX TKunden_KDName1 ON TKunden (KDName1, KDOrt);
CREATE INDEX TKunden_KomID ON TKunden (KomID);

-- Own companies, the maker's own row is reference data.
CREATE TABLE TFirma (
    FID             INTEGER PRIMARY KEY AUTOINCREMENT,
    FNr             TEXT COLLATE NOCASE_DE,
    FName1          TEXT COLLATE NOCASE_DE,
    FName2          TEXT COLLATE NOCASE_DE,
    FName3          TEXT COLLATE NOCASE_DE,
    FName4          TEXT COLLATE NOCASE_DE,
    FStrasse        TEXT COLLATE NOCASE_DE,
    FPLZ            TEXT COLLATE NOCASE_DE,
    FPostfach       TEXT COLLATE NOCASE_DE,
    FPFPLZ          TEXT COLLATE NOCASE_DE,
    FLand           TEXT COLLATE NOCASE_DE,
    FOrt            TEXT COLLATE NOCASE_DE,
    FBem            TEXT COLLATE NOCASE_DE,
    KomID           INTEGER,
    FErfDatum       TEXT COLLATE NOCASE_DE,
    FErfZeit        TEXT COLLATE NOCASE_DE,
    FErfUser        INTEGER,
    FAendDatum      TEXT COLLATE NOCASE_DE,
    FAendZeit       TEXT COLLATE NOCASE_DE,
    FAendUser       INTEGER,
    FAktKZ          INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TFirma_FName1 ON TFirma (FName1, FOrt);
CREATE INDEX TFirma_KomID ON TFirma (KomID);

-- Price lists: read by the transfer only, name, year and running number are the natural key.
CREATE TABLE TPreislisten (
    PLID            INTEGER PRIMARY KEY AUTOINCREMENT,
    PLBez           TEXT COLLATE NOCASE_DE,
    PLJahr          INTEGER,
    PLLfdNr         INTEGER,
    PLAktKZ         INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TPreislisten_PLBez ON TPreislisten (PLBez, PLJahr, PLLfdNr);

-- Projects. PDatum, PWVorDatum and the stamps are Jet dates so that the transfer can match
-- projects by their numeric date values.
CREATE TABLE TProjekt (
    PID             INTEGER PRIMARY KEY AUTOINCREMENT,
    PNr             TEXT COLLATE NOCASE_DE,
    PName1          TEXT COLLATE NOCASE_DE,
    PName2          TEXT COLLATE NOCASE_DE,
    PName3          TEXT COLLATE NOCASE_DE,
    PBearbeiter     TEXT COLLATE NOCASE_DE,
    PStrasse        TEXT COLLATE NOCASE_DE,
    PPLZ            TEXT COLLATE NOCASE_DE,
    PPostfach       TEXT COLLATE NOCASE_DE,
    PPFPLZ          TEXT COLLATE NOCASE_DE,
    PLand           TEXT COLLATE NOCASE_DE,
    POrt            TEXT COLLATE NOCASE_DE,
    PDatum          DATETIME,
    PWVorDatum      DATETIME,
    PBemerk         TEXT COLLATE NOCASE_DE,
    KomID           INTEGER,
    FID             INTEGER,
    KDID            INTEGER,
    PLID            INTEGER,
    PErfDatum       DATETIME,
    PErfZeit        DATETIME,
    PErfUser        INTEGER,
    PAendDatum      DATETIME,
    PAendZeit       DATETIME,
    PAendUser       INTEGER,
    PAktKZ          INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TProjekt_KDID ON TProjekt (KDID);
-- The project list searches its rows by character codes of the first name line.
CREATE INDEX TProjekt_PName1 ON TProjekt (PName1 COLLATE BINARY);

-- Communication entries: one group (KomID) per party, numbered within the group.
-- Group key and sequence number are allocated as highest plus one, together they are the key.
CREATE TABLE TKommunikation (
    KomID           INTEGER NOT NULL,
    KomLfdnr        INTEGER NOT NULL,
    KomNrArt        INTEGER,
    KomNr           TEXT COLLATE NOCASE_DE,
    KomBem          TEXT COLLATE NOCASE_DE,
    KomErfDatum     TEXT COLLATE NOCASE_DE,
    KomErfZeit      TEXT COLLATE NOCASE_DE,
    KomErfUser      INTEGER,
    KomAendDatum    TEXT COLLATE NOCASE_DE,
    KomAendZeit     TEXT COLLATE NOCASE_DE,
    KomAendUser     INTEGER,
    KomAktKZ        INTEGER NOT NULL DEFAULT -1
);
CREATE UNIQUE INDEX TKommunikation_KomID ON TKommunikation (KomID, KomLfdnr);

CREATE TABLE TKommunikationsarten (
    KomArtID        INTEGER PRIMARY KEY AUTOINCREMENT,
    KomArt          TEXT COLLATE NOCASE_DE,
    KomArtErfDatum  TEXT COLLATE NOCASE_DE,
    KomArtErfZeit   TEXT COLLATE NOCASE_DE,
    KomArtErfUser   INTEGER,
    KomArtAendDatum TEXT COLLATE NOCASE_DE,
    KomArtAendZeit  TEXT COLLATE NOCASE_DE,
    KomArtAendUser  INTEGER,
    KomArtAktKZ     INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TKommunikationsarten_KomArt ON TKommunikationsarten (KomArt);

-- Settings: a title and its values by sequence number.
CREATE TABLE TDefinitionsArt (
    DAID            INTEGER PRIMARY KEY AUTOINCREMENT,
    DATitel         TEXT COLLATE NOCASE_DE,
    DAErfDatum      TEXT COLLATE NOCASE_DE,
    DAErfZeit       TEXT COLLATE NOCASE_DE,
    DAErfUser       INTEGER,
    DAAendDatum     TEXT COLLATE NOCASE_DE,
    DAAendZeit      TEXT COLLATE NOCASE_DE,
    DAAendUser      INTEGER,
    DAAktKZ         INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TDefinitionsArt_DATitel ON TDefinitionsArt (DATitel);

CREATE TABLE TDefinition (
    DID             INTEGER PRIMARY KEY AUTOINCREMENT,
    DTitel          INTEGER,
    DTitelLfdNr     INTEGER,
    DWert           TEXT COLLATE NOCASE_DE,
    DErfDatum       TEXT COLLATE NOCASE_DE,
    DErfZeit        TEXT COLLATE NOCASE_DE,
    DErfUser        INTEGER,
    DAendDatum      TEXT COLLATE NOCASE_DE,
    DAendZeit       TEXT COLLATE NOCASE_DE,
    DAendUser       INTEGER,
    DAktKZ          INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TDefinition_DTitel ON TDefinition (DTitel, DTitelLfdNr);

-- Languages of masks and texts, SPBez is the name the settings file names.
CREATE TABLE TSprachen (
    SPID            INTEGER PRIMARY KEY AUTOINCREMENT,
    SPBez           TEXT COLLATE NOCASE_DE,
    SPAktKZ         INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TSprachen_SPBez ON TSprachen (SPBez);

-- Users, the program runs as user 1, whose number goes into every change stamp.
CREATE TABLE TBenutzer (
    BenutzerNr          INTEGER PRIMARY KEY AUTOINCREMENT,
    Benutzer            TEXT COLLATE NOCASE_DE,
    Kennwort            TEXT COLLATE NOCASE_DE,
    BenutzerBeschreib   TEXT COLLATE NOCASE_DE,
    AdrNr               INTEGER,
    KomID               INTEGER,
    BBemerk             TEXT COLLATE NOCASE_DE,
    BErfDatum           TEXT COLLATE NOCASE_DE,
    BErfZeit            TEXT COLLATE NOCASE_DE,
    BErfUser            INTEGER,
    BAendDatum          TEXT COLLATE NOCASE_DE,
    BAendZeit           TEXT COLLATE NOCASE_DE,
    BAendUser           INTEGER,
    BAktKZ              INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TBenutzer_Benutzer ON TBenutzer (Benutzer);

-- Rights, and which right a user has with which choice.
CREATE TABLE TBenutzerRechte (
    BRID            INTEGER PRIMARY KEY AUTOINCREMENT,
    BRTitel         TEXT COLLATE NOCASE_DE,
    BRBem           TEXT COLLATE NOCASE_DE,
    BRErfDatum      TEXT COLLATE NOCASE_DE,
    BRErfZeit       TEXT COLLATE NOCASE_DE,
    BRErfUser       INTEGER,
    BRAendDatum     TEXT COLLATE NOCASE_DE,
    BRAendZeit      TEXT COLLATE NOCASE_DE,
    BRAendUser      INTEGER,
    BRAktKZ         INTEGER NOT NULL DEFAULT -1
);

CREATE TABLE TBenutzerRechteZuordnung (
    BRZID           INTEGER PRIMARY KEY AUTOINCREMENT,
    BenutzerNr      INTEGER,
    BRID            INTEGER,
    BRZAuswahl      TEXT COLLATE NOCASE_DE,
    BRZErfDatum     TEXT COLLATE NOCASE_DE,
    BRZErfZeit      TEXT COLLATE NOCASE_DE,
    BRZErfUser      INTEGER,
    BRZAendDatum    TEXT COLLATE NOCASE_DE,
    BRZAendZeit     TEXT COLLATE NOCASE_DE,
    BRZAendUser     INTEGER,
    BRZAktKZ        INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TBenutzerRechteZuordnung_BenutzerNr ON TBenutzerRechteZuordnung (BenutzerNr);

-- Price types. The keys are fixed: 1 IB, 2 EK, 3 I5, 4 I4, 5 I3, 6 I2, 7 I1, a highest
-- permitted type admits every type whose key does not exceed its own.
CREATE TABLE TPreisart (
    PAID            INTEGER PRIMARY KEY AUTOINCREMENT,
    PABez           TEXT COLLATE NOCASE_DE,
    PABezAlt        TEXT COLLATE NOCASE_DE,
    PAAktKZ         INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TPreisart_PABez ON TPreisart (PABez);

-- Currencies, the setting "Standardwährung" holds the bank code PWWaehrungBanken.
CREATE TABLE TPreisWaehrung (
    PWID                INTEGER PRIMARY KEY AUTOINCREMENT,
    PWWaehrungBez       TEXT COLLATE NOCASE_DE,
    PWWaehrungBanken    TEXT COLLATE NOCASE_DE,
    PWWaehrungsZeichen  TEXT COLLATE NOCASE_DE,
    PWAktKZ             INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TPreisWaehrung_PWWaehrungBanken ON TPreisWaehrung (PWWaehrungBanken);

-- Prices per article, customer, price type and currency. The validity columns are texts and
-- are never used to choose a price.
CREATE TABLE TPreis (
    PRSID           INTEGER PRIMARY KEY AUTOINCREMENT,
    ArtID           INTEGER,
    KDID            INTEGER,
    PAID            INTEGER,
    PWID            INTEGER,
    PLID            INTEGER,
    PRSWert         CURRENCY,
    PRSDatum        TEXT COLLATE NOCASE_DE,
    PRSGueltigAb    TEXT COLLATE NOCASE_DE,
    PRSGueltigBis   TEXT COLLATE NOCASE_DE,
    PRSErfDatum     TEXT COLLATE NOCASE_DE,
    PRSErfZeit      TEXT COLLATE NOCASE_DE,
    PRSErfUser      INTEGER,
    PRSAendDatum    TEXT COLLATE NOCASE_DE,
    PRSAendZeit     TEXT COLLATE NOCASE_DE,
    PRSAendUser     INTEGER,
    PRSAktKZ        INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TPreis_Artikel ON TPreis (ArtID, KDID, PAID, PWID);

-- Stored queries.

-- Every active setting value with its active title, in title order, of several values under
-- one title the lowest sequence number comes first.
CREATE VIEW ATDefinition AS
SELECT d.DID         AS DID,
       a.DAID        AS DAID,
       a.DATitel     AS DATitel,
       d.DTitelLfdNr AS DTitelLfdNr,
       d.DWert       AS DWert
FROM TDefinition d
     INNER JOIN TDefinitionsArt a ON d.DTitel = a.DAID
WHERE d.DAktKZ = -1 AND a.DAAktKZ = -1
ORDER BY a.DATitel, d.DTitelLfdNr, d.DID;

-- The active rights of active users.
CREATE VIEW ATBenutzerRechteZuordnung AS
SELECT z.BRZID             AS BRZID,
       b.BenutzerNr        AS BenutzerNr,
       b.Benutzer          AS Benutzer,
       b.BenutzerBeschreib AS BenutzerBeschreib,
       r.BRID              AS BRID,
       r.BRTitel           AS BRTitel,
       z.BRZAuswahl        AS BRZAuswahl
FROM TBenutzerRechteZuordnung z
     INNER JOIN TBenutzer b ON z.BenutzerNr = b.BenutzerNr
     INNER JOIN TBenutzerRechte r ON z.BRID = r.BRID
WHERE z.BRZAktKZ = -1 AND b.BAktKZ = -1 AND r.BRAktKZ = -1
ORDER BY b.BenutzerNr, z.BRZID;

-- The project list: active projects with their customer's name and town. The list finds a
-- project by a binary search over "Projektname 1" in character-code order, so the rows come
-- in exactly that order.
CREATE VIEW ATProjekt AS
SELECT p.PID, p.PNr, p.PName1, p.PName2, p.PName3, p.PBearbeiter,
       p.PStrasse, p.PPLZ, p.PPostfach, p.PPFPLZ, p.PLand, p.POrt,
       p.PDatum, p.PWVorDatum, p.PBemerk, p.KomID, p.FID, p.KDID, p.PLID,
       p.PErfDatum, p.PErfZeit, p.PErfUser, p.PAendDatum, p.PAendZeit, p.PAendUser,
       p.PAktKZ,
       k.KDName1 AS KDName1,
       k.KDOrt   AS KDOrt
FROM TProjekt p
     LEFT JOIN TKunden k ON k.KDID = p.KDID AND k.KDAktKZ = -1
WHERE p.PAktKZ = -1
ORDER BY p.PName1 COLLATE BINARY, p.PID;
