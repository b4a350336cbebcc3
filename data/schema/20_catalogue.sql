-- Catalogue tables: units of quantity and data definitions.
--
-- The catalogue is read-only for the programs; it is maintained elsewhere and delivered with
-- the database. Declared types as in 10_core.sql.

-- Units of quantity of articles and formulas. The active flag does not follow the prefix.
CREATE TABLE TMNGEHT (
    MNGEHTID        INTEGER PRIMARY KEY AUTOINCREMENT,
    MNGEHT          TEXT COLLATE NOCASE,
    MAktKZ          INTEGER NOT NULL DEFAULT -1
);

-- Data definitions: language-dependent catalogue texts grouped under a type name that the
-- programs build at run time ("Verdrahtung VOM", "VOMAR-1500 Farbe Tragschiene", ...).
-- A type holds entries; each entry has one text per language.
CREATE TABLE TDatenDefinitionTypen (
    DDTypID         INTEGER PRIMARY KEY AUTOINCREMENT,
    DDTypBez        TEXT COLLATE NOCASE,
    DDTypAktKZ      INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TDatenDefinitionTypen_DDTypBez ON TDatenDefinitionTypen (DDTypBez);

CREATE TABLE TDatenDefinition (
    DDID            INTEGER PRIMARY KEY AUTOINCREMENT,
    DDTypID         INTEGER,
    DDKurzBez       TEXT COLLATE NOCASE,
    DDLfdNr         INTEGER,
    DDAktKZ         INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TDatenDefinition_DDTypID ON TDatenDefinition (DDTypID);

CREATE TABLE TDatenDefinitionText (
    DDTXTID         INTEGER PRIMARY KEY AUTOINCREMENT,
    DDID            INTEGER,
    SPID            INTEGER,
    DDTXTBez        TEXT COLLATE NOCASE,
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
