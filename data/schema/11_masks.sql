-- Masks: the captions of every form, per mask (form), field (caption slot) and language.
-- The program only reads these tables; it compares mask and field names exactly in memory,
-- while SQL compares them as the database does (letter case ignored).

CREATE TABLE TMasken (
    MaskID          INTEGER PRIMARY KEY AUTOINCREMENT,
    MaskBez         TEXT COLLATE NOCASE_DE,
    MaskErfDatum    TEXT COLLATE NOCASE_DE,
    MaskErfZeit     TEXT COLLATE NOCASE_DE,
    MaskErfUser     INTEGER,
    MaskAendDatum   TEXT COLLATE NOCASE_DE,
    MaskAendZeit    TEXT COLLATE NOCASE_DE,
    MaskAendUser    INTEGER,
    MaskAktKZ       INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TMasken_MaskBez ON TMasken (MaskBez);

-- MFNr is a text: the fields come in its text order ("10" before "2").
CREATE TABLE TMaskenFelder (
    MFID            INTEGER PRIMARY KEY AUTOINCREMENT,
    MaskID          INTEGER,
    MFNr            TEXT COLLATE NOCASE_DE,
    MFBez           TEXT COLLATE NOCASE_DE,
    MFDBTabelle     TEXT COLLATE NOCASE_DE,
    MFDBFeldName    TEXT COLLATE NOCASE_DE,
    MFDBFeldTyp     TEXT COLLATE NOCASE_DE,
    MFErfDatum      TEXT COLLATE NOCASE_DE,
    MFErfZeit       TEXT COLLATE NOCASE_DE,
    MFErfUser       INTEGER,
    MFAendDatum     TEXT COLLATE NOCASE_DE,
    MFAendZeit      TEXT COLLATE NOCASE_DE,
    MFAendUser      INTEGER,
    MFAktKZ         INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TMaskenFelder_MaskID ON TMaskenFelder (MaskID, MFNr, MFBez);

-- One field's text, width and font in one language. Charset and colour are the identifiers of
-- the original's font interface ("DEFAULT_CHARSET", "clWindowText") or numbers; the pitch is
-- "fpDefault", "fpVariable" or "fpFixed"; the style four characters "0"/"1" for bold, italic,
-- underline and strike-out.
CREATE TABLE TMaskenFeldInhalt (
    MIID              INTEGER PRIMARY KEY AUTOINCREMENT,
    MFID              INTEGER,
    SPID              INTEGER,
    MIFeldData        TEXT COLLATE NOCASE_DE,
    MIFeldGroesse     INTEGER,
    MIFeldFontCharset TEXT COLLATE NOCASE_DE,
    MIFeldFontColor   TEXT COLLATE NOCASE_DE,
    MIFeldFontHeight  INTEGER,
    MIFeldFontName    TEXT COLLATE NOCASE_DE,
    MIFeldFontPitch   TEXT COLLATE NOCASE_DE,
    MIFeldFontSize    INTEGER,
    MIFeldFontStyle   TEXT COLLATE NOCASE_DE,
    MIErfDatum        TEXT COLLATE NOCASE_DE,
    MIErfZeit         TEXT COLLATE NOCASE_DE,
    MIErfUser         INTEGER,
    MIAendDatum       TEXT COLLATE NOCASE_DE,
    MIAendZeit        TEXT COLLATE NOCASE_DE,
    MIAendUser        INTEGER,
    MIAktKZ           INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TMaskenFeldInhalt_MFID ON TMaskenFeldInhalt (MFID, SPID);

-- The contents with the mask of their field, every language; the loader filters MIAktKZ.
CREATE VIEW ATMaskenFeldInhalt_Mod2 AS
SELECT f.MaskID            AS MaskID,
       i.MFID              AS MFID,
       i.SPID              AS SPID,
       i.MIFeldData        AS MIFeldData,
       i.MIFeldGroesse     AS MIFeldGroesse,
       i.MIFeldFontCharset AS MIFeldFontCharset,
       i.MIFeldFontColor   AS MIFeldFontColor,
       i.MIFeldFontHeight  AS MIFeldFontHeight,
       i.MIFeldFontName    AS MIFeldFontName,
       i.MIFeldFontPitch   AS MIFeldFontPitch,
       i.MIFeldFontSize    AS MIFeldFontSize,
       i.MIFeldFontStyle   AS MIFeldFontStyle,
       i.MIAktKZ           AS MIAktKZ
FROM TMaskenFeldInhalt i
     INNER JOIN TMaskenFelder f ON f.MFID = i.MFID;
