-- Language-dependent texts: the lines of the program's messages and a few printed phrases,
-- grouped by text type; and the protocol of shown messages.

-- A text type is a named group of lines; the program asks for it by name.
CREATE TABLE TTextTypen (
    TXTTypId        INTEGER PRIMARY KEY AUTOINCREMENT,
    TXTTypBez       TEXT COLLATE NOCASE_DE,
    TXTTypErfDatum  TEXT COLLATE NOCASE_DE,
    TXTTypErfZeit   TEXT COLLATE NOCASE_DE,
    TXTTypErfUser   INTEGER,
    TXTTypAendDatum TEXT COLLATE NOCASE_DE,
    TXTTypAendZeit  TEXT COLLATE NOCASE_DE,
    TXTTypAendUser  INTEGER,
    TXTTypAktKZ     INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TTextTypen_TXTTypBez ON TTextTypen (TXTTypBez);

-- One line of a type in one language (TSprachen.SPID). In a message line 1 is the window
-- caption and lines 2 to 10 are its text.
CREATE TABLE TText (
    TXTID           INTEGER PRIMARY KEY AUTOINCREMENT,
    TXTTyp          INTEGER,
    TXTSprache      INTEGER,
    TXTLfdNr        INTEGER,
    TXTBez          TEXT COLLATE NOCASE_DE,
    TXTUmsetzung    TEXT COLLATE NOCASE_DE,
    TXTSortieren    INTEGER NOT NULL DEFAULT 0,
    TXTErfDatum     TEXT COLLATE NOCASE_DE,
    TXTErfZeit      TEXT COLLATE NOCASE_DE,
    TXTErfUser      INTEGER,
    TXTAendDatum    TEXT COLLATE NOCASE_DE,
    TXTAendZeit     TEXT COLLATE NOCASE_DE,
    TXTAendUser     INTEGER,
    TXTAktKZ        INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TText_TXTTyp ON TText (TXTTyp, TXTSprache, TXTLfdNr);

-- Kinds of protocol entries, found by their title.
CREATE TABLE TProtokollTypen (
    PTID            INTEGER PRIMARY KEY AUTOINCREMENT,
    PTTitel         TEXT COLLATE NOCASE_DE,
    PTAktKZ         INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TProtokollTypen_PTTitel ON TProtokollTypen (PTTitel);

-- Protocol entries: only ever added, never read by the program. The stamps are texts.
CREATE TABLE TProtokollDaten (
    PTID            INTEGER,
    PDLfdNr         INTEGER,
    PDDaten         TEXT COLLATE NOCASE_DE,
    PDErfDatum      TEXT COLLATE NOCASE_DE,
    PDErfZeit       TEXT COLLATE NOCASE_DE,
    PDErfUser       INTEGER,
    PDBearbDatum    TEXT COLLATE NOCASE_DE,
    PDBearbZeit     TEXT COLLATE NOCASE_DE,
    PDBearbUser     INTEGER,
    PDAktKZ         INTEGER NOT NULL DEFAULT -1
);
