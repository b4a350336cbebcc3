-- Grid layouts: the columns and rows of the forms' string grids, each headed by a field of the
-- mask the layout belongs to. A layout name (TGrid) can serve several masks; its cells say
-- which mask they belong to.

CREATE TABLE TGrid (
    GID             INTEGER PRIMARY KEY AUTOINCREMENT,
    GName           TEXT COLLATE NOCASE_DE,
    GErfDatum       TEXT COLLATE NOCASE_DE,
    GErfZeit        TEXT COLLATE NOCASE_DE,
    GErfUser        INTEGER,
    GAendDatum      TEXT COLLATE NOCASE_DE,
    GAendZeit       TEXT COLLATE NOCASE_DE,
    GAendUser       INTEGER,
    GAktKZ          INTEGER NOT NULL DEFAULT -1
);

-- GIRichtung "X" is a column, any other letter a row. SLLfdNr is the bill-of-materials line a
-- row stands for. GIShow_rules 1: shown only under the special-series rule.
-- GIPositionErmittelt_setzen: -1 computed quantity, -2 left alone, 0 or more that number.
CREATE TABLE TGridInhalt (
    GIID                        INTEGER PRIMARY KEY AUTOINCREMENT,
    GID                         INTEGER,
    MaskID                      INTEGER,
    GIRichtung                  TEXT COLLATE NOCASE_DE,
    GILfdNr                     INTEGER,
    MFID                        INTEGER,
    SLLfdNr                     INTEGER,
    GIEditierbar                INTEGER DEFAULT 0,
    GIAusrichtung               TEXT COLLATE NOCASE_DE,
    GIWert_nicht_unterschreiten INTEGER DEFAULT 0,
    GIWert_ohne_Nachkomma       INTEGER DEFAULT 0,
    GIPruefe_Wert               INTEGER DEFAULT 0,
    GIShow_rules                INTEGER DEFAULT 0,
    GIPositionErmittelt_setzen  INTEGER DEFAULT -1,
    GIMinWertErmittelt          INTEGER DEFAULT 0,
    GIErfDatum                  TEXT COLLATE NOCASE_DE,
    GIErfZeit                   TEXT COLLATE NOCASE_DE,
    GIErfUser                   INTEGER,
    GIAendDatum                 TEXT COLLATE NOCASE_DE,
    GIAendZeit                  TEXT COLLATE NOCASE_DE,
    GIAendUser                  INTEGER,
    GIAktKZ                     INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TGridInhalt_GID ON TGridInhalt (GID, GILfdNr);

-- The loader starts a new layout whenever the mask name or the grid changes, so the rows come
-- grouped by mask (each TMasken row on its own), then by grid, in display order. Only active
-- masks, layouts and cells.
CREATE VIEW ATGridInhalt AS
SELECT m.MaskBez                     AS MaskBez,
       g.GID                         AS GID,
       g.GName                       AS GName,
       i.GIRichtung                  AS GIRichtung,
       i.GIID                        AS GIID,
       i.GILfdNr                     AS GILfdNr,
       i.MFID                        AS MFID,
       i.SLLfdNr                     AS SLLfdNr,
       i.GIEditierbar                AS GIEditierbar,
       i.GIAusrichtung               AS GIAusrichtung,
       i.GIWert_nicht_unterschreiten AS GIWert_nicht_unterschreiten,
       i.GIWert_ohne_Nachkomma       AS GIWert_ohne_Nachkomma,
       i.GIPruefe_Wert               AS GIPruefe_Wert,
       i.GIShow_rules                AS GIShow_rules,
       i.GIPositionErmittelt_setzen  AS GIPositionErmittelt_setzen,
       i.GIMinWertErmittelt          AS GIMinWertErmittelt
FROM TGridInhalt i
     INNER JOIN TMasken m ON m.MaskID = i.MaskID
     INNER JOIN TGrid g ON g.GID = i.GID
WHERE i.GIAktKZ = -1 AND m.MaskAktKZ = -1 AND g.GAktKZ = -1
ORDER BY m.MaskBez, m.MaskID, g.GID, i.GILfdNr, i.GIID;
