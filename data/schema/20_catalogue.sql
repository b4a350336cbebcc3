-- Catalogue tables: articles and their customer articles with the tables behind their keys,
-- series, pictures, selection matrices and characteristic values, bill-of-materials
-- definitions, data definitions and units of quantity.
--
-- The catalogue is read-only for the programs; it is maintained elsewhere and delivered with
-- the database. Declared types as in 10_core.sql. The grid layouts (TGrid) come with the masks.

-- Units of quantity of articles and formulas. The active flag does not follow the prefix.
CREATE TABLE TMNGEHT (
    MNGEHTID        INTEGER PRIMARY KEY AUTOINCREMENT,
    MNGEHT          TEXT COLLATE NOCASE_DE,
    MAktKZ          INTEGER NOT NULL DEFAULT -1
);

-- Data definitions: language-dependent catalogue texts grouped under a type name that the
-- programs build at run time ("Verdrahtung VOM", "VOMAR-1500 Farbe Tragschiene", ...).
-- A type holds entries; each entry has one text per language.
CREATE TABLE TDatenDefinitionTypen (
    DDTypID         INTEGER PRIMARY KEY AUTOINCREMENT,
    DDTypBez        TEXT COLLATE NOCASE_DE,
    DDTypAktKZ      INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TDatenDefinitionTypen_DDTypBez ON TDatenDefinitionTypen (DDTypBez);

CREATE TABLE TDatenDefinition (
    DDID            INTEGER PRIMARY KEY AUTOINCREMENT,
    DDTypID         INTEGER,
    DDKurzBez       TEXT COLLATE NOCASE_DE,
    DDLfdNr         INTEGER,
    DDAktKZ         INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TDatenDefinition_DDTypID ON TDatenDefinition (DDTypID);

CREATE TABLE TDatenDefinitionText (
    DDTXTID         INTEGER PRIMARY KEY AUTOINCREMENT,
    DDID            INTEGER,
    SPID            INTEGER,
    DDTXTBez        TEXT COLLATE NOCASE_DE,
    DDTXTAktKZ      INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TDatenDefinitionText_DDID ON TDatenDefinitionText (DDID, SPID);

-- One row per active text of an active entry of an active type. The readers give their own
-- order; the view orders as the single-value reader does.
CREATE VIEW ATDatenDefinitionen AS
SELECT t.DDTypBez   AS DDTypBez,
       x.SPID       AS SPID,
       x.DDTXTBez   AS TXTBez,
       d.DDKurzBez  AS DDKurzBez,
       t.DDTypID    AS DDTypID,
       d.DDLfdNr    AS DDLfdNr,
       x.DDTXTID    AS TXTID
FROM TDatenDefinitionTypen t
     INNER JOIN TDatenDefinition d ON d.DDTypID = t.DDTypID
     INNER JOIN TDatenDefinitionText x ON x.DDID = d.DDID
WHERE t.DDTypAktKZ = -1 AND d.DDAktKZ = -1 AND x.DDTXTAktKZ = -1
ORDER BY t.DDTypBez, x.SPID, x.DDTXTBez, d.DDKurzBez, t.DDTypID, d.DDLfdNr, x.DDTXTID;

-- ---------------------------------------------------------------------------------------------
-- Articles

CREATE TABLE TArtikel (
    ArtID           INTEGER PRIMARY KEY AUTOINCREMENT,
    ArtNr           TEXT COLLATE NOCASE_DE,
    ArtName1        TEXT COLLATE NOCASE_DE,
    ArtName2        TEXT COLLATE NOCASE_DE,
    ArtName3        TEXT COLLATE NOCASE_DE,
    SALTID          INTEGER,
    WatID           INTEGER,
    VGID            INTEGER,
    TypID           INTEGER,
    LSKKID          INTEGER,
    LMID            INTEGER,
    FarbID          INTEGER,
    BildID          INTEGER,
    LSID            INTEGER,
    ArtLaenge       INTEGER,
    ArtBreite       INTEGER,
    ArtHoehe        INTEGER,
    ArtGew          REAL,
    ArtMngEhtID     INTEGER,
    ArtEANNr        TEXT COLLATE NOCASE_DE,
    ArtStatus       TEXT COLLATE NOCASE_DE,
    ArtGueltigAb    DATETIME,
    ArtGueltigBis   DATETIME,
    ArtAnzeigen     INTEGER NOT NULL DEFAULT 0,
    ArtKBEE         INTEGER NOT NULL DEFAULT 0,
    ArtAktKZ        INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TArtikel_ArtNr ON TArtikel (ArtNr);
CREATE INDEX TArtikel_ArtName1 ON TArtikel (ArtName1);
CREATE INDEX TArtikel_LSKKID ON TArtikel (LSKKID, TypID);

-- Customer articles: the number and names of an article for one customer. Variant 0 is the
-- plain article. The maker's own rows carry the composed option key of a light-band article
-- in AFName2 and the name of a power-feed part in AFName1.
CREATE TABLE TArtikelFremd (
    AFID            INTEGER PRIMARY KEY AUTOINCREMENT,
    ArtID           INTEGER,
    KDID            INTEGER,
    AFVariantNr     INTEGER NOT NULL DEFAULT 0,
    AFNr            TEXT COLLATE NOCASE_DE,
    AFName1         TEXT COLLATE NOCASE_DE,
    AFName2         TEXT COLLATE NOCASE_DE,
    AFName3         TEXT COLLATE NOCASE_DE,
    AFEANNr         TEXT COLLATE NOCASE_DE,
    AFAktKZ         INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TArtikelFremd_ArtID ON TArtikelFremd (ArtID, KDID, AFVariantNr);
CREATE INDEX TArtikelFremd_AFName1 ON TArtikelFremd (AFName1);
CREATE INDEX TArtikelFremd_AFName2 ON TArtikelFremd (AFName2);

-- Article types; "Lichtband", "Aufhänger" and "Netzeinspeisteil" must exist.
CREATE TABLE TArtikelArten (
    TypID           INTEGER PRIMARY KEY AUTOINCREMENT,
    TypNr           TEXT COLLATE NOCASE_DE,
    TypName1        TEXT COLLATE NOCASE_DE,
    TypAktKZ        INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TArtikelArten_TypName1 ON TArtikelArten (TypName1);

-- Article combination heads: the articles of a combination head belong to every series the
-- head is linked to (TLeuchtenserieKombPos).
CREATE TABLE TLeuchtenserieKombKopf (
    LSKKID          INTEGER PRIMARY KEY AUTOINCREMENT,
    LSKKBez         TEXT COLLATE NOCASE_DE,
    LSKKKurzBez     TEXT COLLATE NOCASE_DE,
    LSKKAktKZ       INTEGER NOT NULL DEFAULT -1
);

CREATE TABLE TSchutzartenListenTitel (
    SALTID          INTEGER PRIMARY KEY AUTOINCREMENT,
    SALTBez         TEXT COLLATE NOCASE_DE,
    SALID           INTEGER,
    SALTAktKZ       INTEGER NOT NULL DEFAULT -1
);

CREATE TABLE TWattage (
    WatID           INTEGER PRIMARY KEY AUTOINCREMENT,
    WatBez          TEXT COLLATE NOCASE_DE,
    WatLMP          TEXT COLLATE NOCASE_DE,
    WatWatt         TEXT COLLATE NOCASE_DE,
    WatAktKZ        INTEGER NOT NULL DEFAULT -1
);

CREATE TABLE TLeuchtmittel (
    LMID            INTEGER PRIMARY KEY AUTOINCREMENT,
    LMBez           TEXT COLLATE NOCASE_DE,
    LMAktKZ         INTEGER NOT NULL DEFAULT -1
);

-- Ballasts; VGAuspraegBez is the characteristic value the selection matrices know them by.
CREATE TABLE TVorschaltgeraet (
    VGID            INTEGER PRIMARY KEY AUTOINCREMENT,
    VGBez           TEXT COLLATE NOCASE_DE,
    VGArtNrBez      TEXT COLLATE NOCASE_DE,
    VGAuspraegBez   TEXT COLLATE NOCASE_DE,
    VGAktKZ         INTEGER NOT NULL DEFAULT -1
);

-- Part colours; the choices look them up by FarbKurzBez ("SI", "NSI", ...).
CREATE TABLE TFarben (
    FarbID          INTEGER PRIMARY KEY AUTOINCREMENT,
    FarbKurzBez     TEXT COLLATE NOCASE_DE,
    FarbName1       TEXT COLLATE NOCASE_DE,
    FarbName2       TEXT COLLATE NOCASE_DE,
    FarbAktKZ       INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TFarben_FarbKurzBez ON TFarben (FarbKurzBez);

-- ---------------------------------------------------------------------------------------------
-- Luminaire series

-- GID names the series' grid layout (TGrid); 0 or less for none.
CREATE TABLE TLeuchtenserie (
    LSID            INTEGER PRIMARY KEY AUTOINCREMENT,
    LSBez           TEXT COLLATE NOCASE_DE,
    LSKurzBez       TEXT COLLATE NOCASE_DE,
    GID             INTEGER,
    LSAktKZ         INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TLeuchtenserie_LSBez ON TLeuchtenserie (LSBez);

-- Links of a series to its article combination heads, numbered within the series.
CREATE TABLE TLeuchtenserieKombPos (
    LSKPID          INTEGER PRIMARY KEY AUTOINCREMENT,
    LSID            INTEGER,
    LSKKID          INTEGER,
    LSKPLfdNr       INTEGER,
    LSKPAktKZ       INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TLeuchtenserieKombPos_LSID ON TLeuchtenserieKombPos (LSID, LSKKID);
CREATE INDEX TLeuchtenserieKombPos_LSKKID ON TLeuchtenserieKombPos (LSKKID);

-- ---------------------------------------------------------------------------------------------
-- Pictures

-- Picture kinds: only "Bitmap" and "JPEG" are loaded, and the kind (not the file's extension)
-- chooses the loader.
CREATE TABLE TBildart (
    BAID            INTEGER PRIMARY KEY AUTOINCREMENT,
    BABez           TEXT COLLATE NOCASE_DE,
    BAFileExt       TEXT COLLATE NOCASE_DE,
    BADataCode      TEXT COLLATE NOCASE_DE,
    BAAktKZ         INTEGER NOT NULL DEFAULT -1
);

-- Pictures by lookup name; a row "KEIN" is the placeholder. A BildName beginning with "..\"
-- lies below the data folder.
CREATE TABLE TBilder (
    BildID          INTEGER PRIMARY KEY AUTOINCREMENT,
    BildBez         TEXT COLLATE NOCASE_DE,
    BildName        TEXT COLLATE NOCASE_DE,
    BAID            INTEGER,
    BildAktKZ       INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TBilder_BildBez ON TBilder (BildBez);

-- ---------------------------------------------------------------------------------------------
-- Selection matrices and characteristic values

-- Characteristics: MBez is the code the band's value is taken by (LBTYP, WATT, FARBL, ...).
CREATE TABLE TMerkmal (
    MID             INTEGER PRIMARY KEY AUTOINCREMENT,
    MBez            TEXT COLLATE NOCASE_DE,
    MTyp            INTEGER,
    MAktKZ          INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TMerkmal_MBez ON TMerkmal (MBez);

-- Characteristic values: ABez is compared exactly with what a band produces ("58 W", ...).
CREATE TABLE TAuspraegung (
    AID             INTEGER PRIMARY KEY AUTOINCREMENT,
    ABez            TEXT COLLATE NOCASE_DE,
    AGrp            TEXT COLLATE NOCASE_DE,
    ATxt            TEXT COLLATE NOCASE_DE,
    AKurzB          TEXT COLLATE NOCASE_DE,
    ASonder         INTEGER NOT NULL DEFAULT 0,
    AAktKZ          INTEGER NOT NULL DEFAULT -1
);

CREATE TABLE TAuswahlMatrixKopf (
    AMKID           INTEGER PRIMARY KEY AUTOINCREMENT,
    AMKBez          TEXT COLLATE NOCASE_DE,
    AMKTyp          INTEGER,
    AMKTxt          TEXT COLLATE NOCASE_DE,
    AMKKurzB        TEXT COLLATE NOCASE_DE,
    AMKGrp          TEXT COLLATE NOCASE_DE,
    AMKGME          TEXT COLLATE NOCASE_DE,
    AMKSP           INTEGER,
    AMKAnzZeil      INTEGER,
    AMKAktKZ        INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TAuswahlMatrixKopf_AMKBez ON TAuswahlMatrixKopf (AMKBez);

-- The columns of a matrix: one characteristic each, in AMSNr order.
CREATE TABLE TAuswahlMatrixSpalten (
    AMSID           INTEGER PRIMARY KEY AUTOINCREMENT,
    AMKID           INTEGER,
    MID             INTEGER,
    AMSNr           INTEGER,
    AMSTyp          INTEGER,
    AMSAktKZ        INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TAuswahlMatrixSpalten_AMKID ON TAuswahlMatrixSpalten (AMKID, AMSNr);

-- The cells: the value of one column in one row; cells of one row share the row number.
CREATE TABLE TAuswahlMatrixSpaltenWert (
    AMSWID          INTEGER PRIMARY KEY AUTOINCREMENT,
    AMSID           INTEGER,
    AMSWZNr         INTEGER,
    AID             INTEGER,
    AMSWDatum       INTEGER,
    AMSWAktKZ       INTEGER NOT NULL DEFAULT -1
);
-- The determination joins the cells of every column on the row number, picking values by key,
-- once per bill-of-materials line: both indexes carry the active flag, so that the join never
-- reads the table itself.
CREATE INDEX TAuswahlMatrixSpaltenWert_Zeile ON TAuswahlMatrixSpaltenWert (AMSID, AMSWZNr, AMSWAktKZ);
CREATE INDEX TAuswahlMatrixSpaltenWert_Wert ON TAuswahlMatrixSpaltenWert (AMSID, AID, AMSWZNr, AMSWAktKZ);

-- The result values of a row (article numbers, sometimes a quantity as text).
CREATE TABLE TAuswahlMatrixWert (
    AMWID           INTEGER PRIMARY KEY AUTOINCREMENT,
    AMKID           INTEGER,
    AMWZNr          INTEGER,
    AMWWert         TEXT COLLATE NOCASE_DE,
    AMWAktKZ        INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TAuswahlMatrixWert_Zeile ON TAuswahlMatrixWert (AMKID, AMWZNr);

-- ---------------------------------------------------------------------------------------------
-- Bill-of-materials definitions

-- Line types ("Blindeinheiten", ...).
CREATE TABLE TStuecklistenTypen (
    SLTID           INTEGER PRIMARY KEY AUTOINCREMENT,
    SLTBez          TEXT COLLATE NOCASE_DE,
    SLTAktKZ        INTEGER NOT NULL DEFAULT -1
);

-- One line a band of a series (through its combination position) and grid may have: its line
-- number, its type and the name of the grid row it is shown in.
CREATE TABLE TStuecklistenDefinitionKopf (
    SLDKID          INTEGER PRIMARY KEY AUTOINCREMENT,
    LSKPID          INTEGER,
    GID             INTEGER,
    SLLfdNr         INTEGER,
    SLTID           INTEGER,
    SLDKBez         TEXT COLLATE NOCASE_DE,
    SLDKAktKZ       INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TStuecklistenDefinitionKopf_LSKPID ON TStuecklistenDefinitionKopf (LSKPID, GID, SLLfdNr);

-- The positions of a line: the structure texts it applies to, an optional fixed article and an
-- optional function (a selection-matrix name).
CREATE TABLE TStuecklistenDefinitionPos (
    SLDPID          INTEGER PRIMARY KEY AUTOINCREMENT,
    SLDKID          INTEGER,
    SLDPLfdNr       INTEGER,
    SLDPAufbau      TEXT COLLATE NOCASE_DE,
    ArtID           INTEGER,
    SLFunktion1     TEXT COLLATE NOCASE_DE,
    SLDPAktKZ       INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TStuecklistenDefinitionPos_SLDKID ON TStuecklistenDefinitionPos (SLDKID, SLDPLfdNr);

-- Every active definition row. The reader chains the rows of one series by changes of LSBez
-- between consecutive rows, so the rows of a series come together (LSID keeps two series whose
-- names differ only in letter case apart), then by grid, line and position.
CREATE VIEW ATStuecklistenDefinitionen AS
SELECT s.LSBez       AS LSBez,
       s.LSKurzBez   AS LSKurzBez,
       g.GName       AS GName,
       k.GID         AS GID,
       s.LSID        AS LSID,
       kk.LSKKBez    AS LSKKBez,
       kk.LSKKKurzBez AS LSKKKurzBez,
       kk.LSKKID     AS LSKKID,
       kp.LSKPLfdNr  AS LSKPLfdNr,
       kp.LSKPID     AS LSKPID,
       k.SLLfdNr     AS SLLfdNr,
       t.SLTBez      AS SLTBez,
       t.SLTID       AS SLTID,
       k.SLDKBez     AS SLDKBez,
       p.SLDPAufbau  AS SLDPAufbau,
       p.SLDPLfdNr   AS SLDPLfdNr,
       a.ArtName1    AS ArtName1,
       a.ArtNr       AS ArtNr,
       p.ArtID       AS ArtID,
       p.SLFunktion1 AS SLFunktion1,
       p.SLDPID      AS SLDPID
FROM TStuecklistenDefinitionPos p
     INNER JOIN TStuecklistenDefinitionKopf k ON k.SLDKID = p.SLDKID AND k.SLDKAktKZ = -1
     INNER JOIN TLeuchtenserieKombPos kp ON kp.LSKPID = k.LSKPID AND kp.LSKPAktKZ = -1
     INNER JOIN TLeuchtenserie s ON s.LSID = kp.LSID AND s.LSAktKZ = -1
     INNER JOIN TLeuchtenserieKombKopf kk ON kk.LSKKID = kp.LSKKID AND kk.LSKKAktKZ = -1
     LEFT JOIN TStuecklistenTypen t ON t.SLTID = k.SLTID AND t.SLTAktKZ = -1
     LEFT JOIN TGrid g ON g.GID = k.GID AND g.GAktKZ = -1
     LEFT JOIN TArtikel a ON a.ArtID = p.ArtID AND a.ArtAktKZ = -1
WHERE p.SLDPAktKZ = -1
ORDER BY s.LSBez, s.LSID, g.GName, k.GID, k.SLLfdNr, p.SLDPLfdNr, p.SLDPID;
