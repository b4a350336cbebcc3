-- Formulas: named short programs of conditions, assignments and arithmetic that compute
-- bill-of-materials quantities from the current light band into the result registers.
-- A formula is a head (TFormelKopf) with its lines (TFormelDefinition); each line names its
-- verb (TFormelVerarbeitungstyp) and its operator (TFormelOperation) by key.
-- The unit of a formula's result is a TMNGEHT row (catalogue tables).

-- Verbs: IF, DO, EL, EN, AN, OR.
CREATE TABLE TFormelVerarbeitungstyp (
    FVTID           INTEGER PRIMARY KEY AUTOINCREMENT,
    FVTBez          TEXT COLLATE NOCASE_DE,
    FVTAktKZ        INTEGER NOT NULL DEFAULT -1
);

-- Operators: =, <, >, +, -, *, /, MOVE.
CREATE TABLE TFormelOperation (
    FOID            INTEGER PRIMARY KEY AUTOINCREMENT,
    FOBez           TEXT COLLATE NOCASE_DE,
    FOAktKZ         INTEGER NOT NULL DEFAULT -1
);

-- One formula. Heads with the same name and different groups are separate formulas.
CREATE TABLE TFormelKopf (
    FKID            INTEGER PRIMARY KEY AUTOINCREMENT,
    FKBez           TEXT COLLATE NOCASE_DE,
    FKGrp           TEXT COLLATE NOCASE_DE,
    FKTxt           TEXT COLLATE NOCASE_DE,
    FKKB            TEXT COLLATE NOCASE_DE,
    MNGEHTID        INTEGER,
    FKAktKZ         INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TFormelKopf_FKBez ON TFormelKopf (FKBez, FKGrp);

-- One line of a formula, run in FDSeqNr order.
--   FDFeldTyp1/2: operand type (2: band variable or register, 3: band variable, else register
--                 or literal); FDErgFeld: result register ("ERG3");
--   FDNegErgebnis: sign rule; FDRundRegel: rounding rule (blank, "+" or another character).
CREATE TABLE TFormelDefinition (
    FDID            INTEGER PRIMARY KEY AUTOINCREMENT,
    FKID            INTEGER,
    FDSeqNr         INTEGER,
    FDText          TEXT COLLATE NOCASE_DE,
    FVTID           INTEGER,
    FDFeldTyp1      INTEGER,
    FDFeld1         TEXT COLLATE NOCASE_DE,
    FOID            INTEGER,
    FDFeldTyp2      INTEGER,
    FDFeld2         TEXT COLLATE NOCASE_DE,
    FDErgFeld       TEXT COLLATE NOCASE_DE,
    FDNegErgebnis   INTEGER,
    FDRundMult      REAL,
    FDRundRegel     TEXT COLLATE NOCASE_DE,
    FDAktKZ         INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TFormelDefinition_FKID ON TFormelDefinition (FKID, FDSeqNr);

-- The verbs and operators are the formula language itself: reference rows every database needs.
INSERT INTO TFormelVerarbeitungstyp (FVTID, FVTBez, FVTAktKZ) VALUES (1, 'IF', -1);
INSERT INTO TFormelVerarbeitungstyp (FVTID, FVTBez, FVTAktKZ) VALUES (2, 'DO', -1);
INSERT INTO TFormelVerarbeitungstyp (FVTID, FVTBez, FVTAktKZ) VALUES (3, 'EL', -1);
INSERT INTO TFormelVerarbeitungstyp (FVTID, FVTBez, FVTAktKZ) VALUES (4, 'EN', -1);
INSERT INTO TFormelVerarbeitungstyp (FVTID, FVTBez, FVTAktKZ) VALUES (5, 'AN', -1);
INSERT INTO TFormelVerarbeitungstyp (FVTID, FVTBez, FVTAktKZ) VALUES (6, 'OR', -1);

INSERT INTO TFormelOperation (FOID, FOBez, FOAktKZ) VALUES (1, '=', -1);
INSERT INTO TFormelOperation (FOID, FOBez, FOAktKZ) VALUES (2, '<', -1);
INSERT INTO TFormelOperation (FOID, FOBez, FOAktKZ) VALUES (3, '>', -1);
INSERT INTO TFormelOperation (FOID, FOBez, FOAktKZ) VALUES (4, '+', -1);
INSERT INTO TFormelOperation (FOID, FOBez, FOAktKZ) VALUES (5, '-', -1);
INSERT INTO TFormelOperation (FOID, FOBez, FOAktKZ) VALUES (6, '*', -1);
INSERT INTO TFormelOperation (FOID, FOBez, FOAktKZ) VALUES (7, '/', -1);
INSERT INTO TFormelOperation (FOID, FOBez, FOAktKZ) VALUES (8, 'MOVE', -1);
