-- Masks: the captions of every form, per mask (form), field (caption slot) and language.
-- The program only reads these tables; it compares mask and field names exactly in memory,
-- while SQL compares them as the database does (letter case ignored).

CREATE TABLE TMasken (
    MaskID          INTEGER PRIMARY KEY AUTOINCREMENT,
    MaskBez         TEXT COLLATE NOCASE,
    MaskErfDatum    TEXT COLLATE NOCASE,
    MaskErfZeit     TEXT COLLATE NOCASE,
    MaskErfUser     INTEGER,
    MaskAendDatum   TEXT COLLATE NOCASE,
    MaskAendZeit    TEXT COLLATE NOCASE,
    MaskAendUser    INTEGER,
    MaskAktKZ       INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TMasken_MaskBez ON TMasken (MaskBez);

-- MFNr is a text: the fields come in its text order ("10" before "2").
CREATE TABLE TMaskenFelder (
    MFID            INTEGER PRIMARY KEY AUTOINCREMENT,
    MaskID          INTEGER,
    MFNr            TEXT COLLATE NOCASE,
    MFBez           TEXT COLLATE NOCASE,
    MFDBTabelle     TEXT COLLATE NOCASE,
    MFDBFeldName    TEXT COLLATE NOCASE,
    MFDBFeldTyp     TEXT COLLATE NOCASE,
    MFErfDatum      TEXT COLLATE NOCASE,
    MFErfZeit       TEXT COLLATE NOCASE,
    MFErfUser       INTEGER,
    MFAendDatum     TEXT COLLATE NOCASE,
    MFAendZeit      TEXT COLLATE NOCASE,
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
    MIFeldData        TEXT COLLATE NOCASE,
    MIFeldGroesse     INTEGER,
    MIFeldFontCharset TEXT COLLATE NOCASE,
    MIFeldFontColor   TEXT COLLATE NOCASE,
    MIFeldFontHeight  INTEGER,
    MIFeldFontName    TEXT COLLATE NOCASE,
    MIFeldFontPitch   TEXT COLLATE NOCASE,
    MIFeldFontSize    INTEGER,
    MIFeldFontStyle   TEXT COLLATE NOCASE,
    MIErfDatum        TEXT COLLATE NOCASE,
    MIErfZeit         TEXT COLLATE NOCASE,
    MIErfUser         INTEGER,
    MIAendDatum       TEXT COLLATE NOCASE,
    MIAendZeit        TEXT COLLATE NOCASE,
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
