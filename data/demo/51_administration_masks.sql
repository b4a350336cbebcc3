-- The masks of the project list, the print selection, the project form and the customer form:
-- window captions, buttons (caption and width), labels, messages and the list grid's column
-- headings, in German (1) and English (2). Keys are left to the database; fields and contents
-- find their mask and field by name, so these rows never collide with other files' keys.
-- List grid columns name the column of ATProjekt they show (table, column, type letter:
-- A text, D date, Z number, B active flag).


-- Projekte verwalten
INSERT INTO TMasken (MaskBez, MaskErfDatum, MaskErfZeit, MaskErfUser, MaskAktKZ) VALUES ('Projekte verwalten', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TMaskenFelder (MaskID, MFNr, MFBez, MFDBTabelle, MFDBFeldName, MFDBFeldTyp, MFErfDatum, MFErfZeit, MFErfUser, MFAktKZ)
SELECT m.MaskID, v.column1, v.column2, v.column3, v.column4, v.column5, '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m, (VALUES
    ('01', 'Header01', NULL, NULL, NULL),
    ('02', 'Button01', NULL, NULL, NULL),
    ('03', 'Button02', NULL, NULL, NULL),
    ('04', 'Button03', NULL, NULL, NULL),
    ('05', 'Button80', NULL, NULL, NULL),
    ('06', 'Anzeigen ab Projektname 1', NULL, NULL, NULL),
    ('07', 'Aktiv', NULL, NULL, NULL),
    ('08', 'Inaktiv', NULL, NULL, NULL),
    ('09', 'Projektname 1', 'TProjekt', 'PName1', 'A'),
    ('10', 'Projektname 2', 'TProjekt', 'PName2', 'A'),
    ('11', 'Projektnummer', 'TProjekt', 'PNr', 'A'),
    ('12', 'Projektort', 'TProjekt', 'POrt', 'A'),
    ('13', 'Installationsdatum', 'TProjekt', 'PDatum', 'D'),
    ('14', 'Bearbeiter', 'TProjekt', 'PBearbeiter', 'A'),
    ('15', 'Kunde', 'TKunden', 'KDName1', 'A'),
    ('16', 'Status', 'TProjekt', 'PAktKZ', 'B'),
    ('17', 'P.ID.', 'TProjekt', 'PID', 'Z')) v
WHERE m.MaskBez = 'Projekte verwalten';
INSERT INTO TMaskenFeldInhalt (MFID, SPID, MIFeldData, MIFeldGroesse, MIFeldFontCharset, MIFeldFontColor,
                               MIFeldFontHeight, MIFeldFontName, MIFeldFontPitch, MIFeldFontSize, MIFeldFontStyle,
                               MIErfDatum, MIErfZeit, MIErfUser, MIAktKZ)
SELECT f.MFID, v.column2, v.column3, v.column4, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m JOIN TMaskenFelder f ON f.MaskID = m.MaskID
     JOIN (VALUES
    ('Header01', 1, 'Projekte verwalten', 0),
    ('Header01', 2, 'Manage projects', 0),
    ('Button01', 1, 'Ö&ffnen', 115),
    ('Button01', 2, '&Open', 115),
    ('Button02', 1, '&Neu', 115),
    ('Button02', 2, '&New', 115),
    ('Button03', 1, '&Löschen', 115),
    ('Button03', 2, '&Delete', 115),
    ('Button80', 1, '&Zurück', 115),
    ('Button80', 2, '&Back', 115),
    ('Anzeigen ab Projektname 1', 1, 'Anzeigen ab Projektname:', 0),
    ('Anzeigen ab Projektname 1', 2, 'Show from project name:', 0),
    ('Aktiv', 1, 'aktiv', 0),
    ('Aktiv', 2, 'active', 0),
    ('Inaktiv', 1, 'inaktiv', 0),
    ('Inaktiv', 2, 'inactive', 0),
    ('Projektname 1', 1, 'Projektname', 220),
    ('Projektname 1', 2, 'Project name', 220),
    ('Projektname 2', 1, 'Projektname 2', 140),
    ('Projektname 2', 2, 'Project name 2', 140),
    ('Projektnummer', 1, 'Nummer', 90),
    ('Projektnummer', 2, 'Number', 90),
    ('Projektort', 1, 'Ort', 110),
    ('Projektort', 2, 'Town', 110),
    ('Installationsdatum', 1, 'Installation', 85),
    ('Installationsdatum', 2, 'Installation', 85),
    ('Bearbeiter', 1, 'Bearbeiter', 100),
    ('Bearbeiter', 2, 'Person in charge', 120),
    ('Kunde', 1, 'Kunde', 170),
    ('Kunde', 2, 'Customer', 170),
    ('Status', 1, 'Status', 60),
    ('Status', 2, 'Status', 60),
    ('P.ID.', 1, 'P.ID.', 45),
    ('P.ID.', 2, 'P.ID.', 45)) v ON v.column1 = f.MFBez COLLATE BINARY
WHERE m.MaskBez = 'Projekte verwalten';

-- Projekt auswählen
INSERT INTO TMasken (MaskBez, MaskErfDatum, MaskErfZeit, MaskErfUser, MaskAktKZ) VALUES ('Projekt auswählen', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TMaskenFelder (MaskID, MFNr, MFBez, MFDBTabelle, MFDBFeldName, MFDBFeldTyp, MFErfDatum, MFErfZeit, MFErfUser, MFAktKZ)
SELECT m.MaskID, v.column1, v.column2, v.column3, v.column4, v.column5, '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m, (VALUES
    ('01', 'Header01', NULL, NULL, NULL),
    ('02', 'Button01', NULL, NULL, NULL),
    ('03', 'Button80', NULL, NULL, NULL),
    ('04', 'Anzeigen ab Projektname 1', NULL, NULL, NULL),
    ('05', 'Aktiv', NULL, NULL, NULL),
    ('06', 'Inaktiv', NULL, NULL, NULL),
    ('07', 'Projektname 1', 'TProjekt', 'PName1', 'A'),
    ('08', 'Projektname 2', 'TProjekt', 'PName2', 'A'),
    ('09', 'Projektnummer', 'TProjekt', 'PNr', 'A'),
    ('10', 'Projektort', 'TProjekt', 'POrt', 'A'),
    ('11', 'Installationsdatum', 'TProjekt', 'PDatum', 'D'),
    ('12', 'Bearbeiter', 'TProjekt', 'PBearbeiter', 'A'),
    ('13', 'Kunde', 'TKunden', 'KDName1', 'A'),
    ('14', 'Status', 'TProjekt', 'PAktKZ', 'B'),
    ('15', 'P.ID.', 'TProjekt', 'PID', 'Z')) v
WHERE m.MaskBez = 'Projekt auswählen';
INSERT INTO TMaskenFeldInhalt (MFID, SPID, MIFeldData, MIFeldGroesse, MIFeldFontCharset, MIFeldFontColor,
                               MIFeldFontHeight, MIFeldFontName, MIFeldFontPitch, MIFeldFontSize, MIFeldFontStyle,
                               MIErfDatum, MIErfZeit, MIErfUser, MIAktKZ)
SELECT f.MFID, v.column2, v.column3, v.column4, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m JOIN TMaskenFelder f ON f.MaskID = m.MaskID
     JOIN (VALUES
    ('Header01', 1, 'Projekt zum Drucken auswählen', 0),
    ('Header01', 2, 'Choose a project to print', 0),
    ('Button01', 1, '&Drucken', 115),
    ('Button01', 2, '&Print', 115),
    ('Button80', 1, '&Zurück', 115),
    ('Button80', 2, '&Back', 115),
    ('Anzeigen ab Projektname 1', 1, 'Anzeigen ab Projektname:', 0),
    ('Anzeigen ab Projektname 1', 2, 'Show from project name:', 0),
    ('Aktiv', 1, 'aktiv', 0),
    ('Aktiv', 2, 'active', 0),
    ('Inaktiv', 1, 'inaktiv', 0),
    ('Inaktiv', 2, 'inactive', 0),
    ('Projektname 1', 1, 'Projektname', 220),
    ('Projektname 1', 2, 'Project name', 220),
    ('Projektname 2', 1, 'Projektname 2', 140),
    ('Projektname 2', 2, 'Project name 2', 140),
    ('Projektnummer', 1, 'Nummer', 90),
    ('Projektnummer', 2, 'Number', 90),
    ('Projektort', 1, 'Ort', 110),
    ('Projektort', 2, 'Town', 110),
    ('Installationsdatum', 1, 'Installation', 85),
    ('Installationsdatum', 2, 'Installation', 85),
    ('Bearbeiter', 1, 'Bearbeiter', 100),
    ('Bearbeiter', 2, 'Person in charge', 120),
    ('Kunde', 1, 'Kunde', 170),
    ('Kunde', 2, 'Customer', 170),
    ('Status', 1, 'Status', 60),
    ('Status', 2, 'Status', 60),
    ('P.ID.', 1, 'P.ID.', 45),
    ('P.ID.', 2, 'P.ID.', 45)) v ON v.column1 = f.MFBez COLLATE BINARY
WHERE m.MaskBez = 'Projekt auswählen';

-- Projekt bearbeiten
INSERT INTO TMasken (MaskBez, MaskErfDatum, MaskErfZeit, MaskErfUser, MaskAktKZ) VALUES ('Projekt bearbeiten', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TMaskenFelder (MaskID, MFNr, MFBez, MFDBTabelle, MFDBFeldName, MFDBFeldTyp, MFErfDatum, MFErfZeit, MFErfUser, MFAktKZ)
SELECT m.MaskID, v.column1, v.column2, v.column3, v.column4, v.column5, '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m, (VALUES
    ('01', 'Header01', NULL, NULL, NULL),
    ('02', 'Button01', NULL, NULL, NULL),
    ('03', 'Button02', NULL, NULL, NULL),
    ('04', 'Button03', NULL, NULL, NULL),
    ('05', 'Button80', NULL, NULL, NULL),
    ('06', 'Button81', NULL, NULL, NULL),
    ('07', 'Button82', NULL, NULL, NULL),
    ('08', 'Bearbeiter', NULL, NULL, NULL),
    ('09', 'Installationsdatum', NULL, NULL, NULL),
    ('10', 'Nummer', NULL, NULL, NULL),
    ('11', 'Name', NULL, NULL, NULL),
    ('12', 'Strasse', NULL, NULL, NULL),
    ('13', 'Postleitzahl', NULL, NULL, NULL),
    ('14', 'Postfach', NULL, NULL, NULL),
    ('15', 'Postfach-Postleitzahl', NULL, NULL, NULL),
    ('16', 'Land', NULL, NULL, NULL),
    ('17', 'Ort', NULL, NULL, NULL),
    ('18', 'Bemerkung-1', NULL, NULL, NULL),
    ('19', 'Bemerkung-2', NULL, NULL, NULL),
    ('20', 'Feld-Eingabe "Bearbeiter"', NULL, NULL, NULL),
    ('21', 'Feld-Eingabe "Name"', NULL, NULL, NULL)) v
WHERE m.MaskBez = 'Projekt bearbeiten';
INSERT INTO TMaskenFeldInhalt (MFID, SPID, MIFeldData, MIFeldGroesse, MIFeldFontCharset, MIFeldFontColor,
                               MIFeldFontHeight, MIFeldFontName, MIFeldFontPitch, MIFeldFontSize, MIFeldFontStyle,
                               MIErfDatum, MIErfZeit, MIErfUser, MIAktKZ)
SELECT f.MFID, v.column2, v.column3, v.column4, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m JOIN TMaskenFelder f ON f.MaskID = m.MaskID
     JOIN (VALUES
    ('Header01', 1, 'Projekt bearbeiten', 0),
    ('Header01', 2, 'Edit project', 0),
    ('Button01', 1, '&Speichern und weiter', 150),
    ('Button01', 2, '&Save and continue', 150),
    ('Button02', 1, '&Projektinformationen', 150),
    ('Button02', 2, 'Project &information', 150),
    ('Button03', 1, '&Löschen', 95),
    ('Button03', 2, '&Delete', 95),
    ('Button80', 1, '&Hauptmenü', 95),
    ('Button80', 2, '&Main menu', 95),
    ('Button81', 1, '&Zurück', 95),
    ('Button81', 2, '&Back', 95),
    ('Button82', 1, '&Weiter', 95),
    ('Button82', 2, '&Continue', 95),
    ('Bearbeiter', 1, 'Bearbeiter:', 0),
    ('Bearbeiter', 2, 'Person in charge:', 0),
    ('Installationsdatum', 1, 'Installationsdatum:', 0),
    ('Installationsdatum', 2, 'Installation date:', 0),
    ('Nummer', 1, 'Nummer:', 0),
    ('Nummer', 2, 'Number:', 0),
    ('Name', 1, 'Name:', 0),
    ('Name', 2, 'Name:', 0),
    ('Strasse', 1, 'Straße:', 0),
    ('Strasse', 2, 'Street:', 0),
    ('Postleitzahl', 1, 'Postleitzahl:', 0),
    ('Postleitzahl', 2, 'Postcode:', 0),
    ('Postfach', 1, 'Postfach:', 0),
    ('Postfach', 2, 'PO box:', 0),
    ('Postfach-Postleitzahl', 1, 'Postfach-PLZ:', 0),
    ('Postfach-Postleitzahl', 2, 'PO box postcode:', 0),
    ('Land', 1, 'Land:', 0),
    ('Land', 2, 'Country:', 0),
    ('Ort', 1, 'Ort:', 0),
    ('Ort', 2, 'Town:', 0),
    ('Bemerkung-1', 1, 'Bemerkung:', 0),
    ('Bemerkung-1', 2, 'Remark:', 0),
    ('Bemerkung-2', 1, '(frei)', 0),
    ('Bemerkung-2', 2, '(free text)', 0),
    ('Feld-Eingabe "Bearbeiter"', 1, 'Bitte geben Sie den Bearbeiter des Projekts ein!', 0),
    ('Feld-Eingabe "Bearbeiter"', 2, 'Please enter the person in charge of the project!', 0),
    ('Feld-Eingabe "Name"', 1, 'Bitte geben Sie den Namen des Projekts ein!', 0),
    ('Feld-Eingabe "Name"', 2, 'Please enter the name of the project!', 0)) v ON v.column1 = f.MFBez COLLATE BINARY
WHERE m.MaskBez = 'Projekt bearbeiten';

-- Kunden bearbeiten
INSERT INTO TMasken (MaskBez, MaskErfDatum, MaskErfZeit, MaskErfUser, MaskAktKZ) VALUES ('Kunden bearbeiten', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TMaskenFelder (MaskID, MFNr, MFBez, MFDBTabelle, MFDBFeldName, MFDBFeldTyp, MFErfDatum, MFErfZeit, MFErfUser, MFAktKZ)
SELECT m.MaskID, v.column1, v.column2, v.column3, v.column4, v.column5, '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m, (VALUES
    ('01', 'Header01', NULL, NULL, NULL),
    ('02', 'Button01', NULL, NULL, NULL),
    ('03', 'Button02', NULL, NULL, NULL),
    ('04', 'Button80', NULL, NULL, NULL),
    ('05', 'Button81', NULL, NULL, NULL),
    ('06', 'Button82', NULL, NULL, NULL),
    ('07', 'Name', NULL, NULL, NULL),
    ('08', 'Strasse', NULL, NULL, NULL),
    ('09', 'Postleitzahl', NULL, NULL, NULL),
    ('10', 'Postfach', NULL, NULL, NULL),
    ('11', 'Postfach-PLZ', NULL, NULL, NULL),
    ('12', 'Land', NULL, NULL, NULL),
    ('13', 'Ort', NULL, NULL, NULL),
    ('14', 'Telefon', NULL, NULL, NULL),
    ('15', 'Telefax', NULL, NULL, NULL),
    ('16', 'e-Mail', NULL, NULL, NULL),
    ('17', 'Feld-Eingabe "Name"', NULL, NULL, NULL)) v
WHERE m.MaskBez = 'Kunden bearbeiten';
INSERT INTO TMaskenFeldInhalt (MFID, SPID, MIFeldData, MIFeldGroesse, MIFeldFontCharset, MIFeldFontColor,
                               MIFeldFontHeight, MIFeldFontName, MIFeldFontPitch, MIFeldFontSize, MIFeldFontStyle,
                               MIErfDatum, MIErfZeit, MIErfUser, MIAktKZ)
SELECT f.MFID, v.column2, v.column3, v.column4, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m JOIN TMaskenFelder f ON f.MaskID = m.MaskID
     JOIN (VALUES
    ('Header01', 1, 'Kunden bearbeiten', 0),
    ('Header01', 2, 'Edit customer', 0),
    ('Button01', 1, '&Speichern und weiter', 150),
    ('Button01', 2, '&Save and continue', 150),
    ('Button02', 1, '&Löschen', 95),
    ('Button02', 2, '&Delete', 95),
    ('Button80', 1, '&Hauptmenü', 95),
    ('Button80', 2, '&Main menu', 95),
    ('Button81', 1, '&Zurück', 95),
    ('Button81', 2, '&Back', 95),
    ('Button82', 1, '&Weiter', 95),
    ('Button82', 2, '&Continue', 95),
    ('Name', 1, 'Name:', 0),
    ('Name', 2, 'Name:', 0),
    ('Strasse', 1, 'Straße:', 0),
    ('Strasse', 2, 'Street:', 0),
    ('Postleitzahl', 1, 'Postleitzahl:', 0),
    ('Postleitzahl', 2, 'Postcode:', 0),
    ('Postfach', 1, 'Postfach:', 0),
    ('Postfach', 2, 'PO box:', 0),
    ('Postfach-PLZ', 1, 'Postfach-PLZ:', 0),
    ('Postfach-PLZ', 2, 'PO box postcode:', 0),
    ('Land', 1, 'Land:', 0),
    ('Land', 2, 'Country:', 0),
    ('Ort', 1, 'Ort:', 0),
    ('Ort', 2, 'Town:', 0),
    ('Telefon', 1, 'Telefon:', 0),
    ('Telefon', 2, 'Telephone:', 0),
    ('Telefax', 1, 'Telefax:', 0),
    ('Telefax', 2, 'Fax:', 0),
    ('e-Mail', 1, 'E-Mail:', 0),
    ('e-Mail', 2, 'E-mail:', 0),
    ('Feld-Eingabe "Name"', 1, 'Bitte geben Sie den Namen des Kunden ein!', 0),
    ('Feld-Eingabe "Name"', 2, 'Please enter the customer''s name!', 0)) v ON v.column1 = f.MFBez COLLATE BINARY
WHERE m.MaskBez = 'Kunden bearbeiten';

-- The list grid "StringGrid1" of both list masks: one column per field that names a column.
INSERT INTO TGrid (GName, GErfDatum, GErfZeit, GErfUser, GAktKZ) VALUES ('StringGrid1', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TGridInhalt (GID, MaskID, GIRichtung, GILfdNr, MFID, GIErfDatum, GIErfZeit, GIErfUser, GIAktKZ)
SELECT (SELECT MAX(GID) FROM TGrid), m.MaskID, 'X', v.column1, f.MFID, '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m JOIN TMaskenFelder f ON f.MaskID = m.MaskID
     JOIN (VALUES
    (1, 'Projektname 1'),
    (2, 'Projektname 2'),
    (3, 'Projektnummer'),
    (4, 'Projektort'),
    (5, 'Installationsdatum'),
    (6, 'Bearbeiter'),
    (7, 'Kunde'),
    (8, 'Status'),
    (9, 'P.ID.')) v ON v.column2 = f.MFBez COLLATE BINARY
WHERE m.MaskBez = 'Projekte verwalten';
INSERT INTO TGrid (GName, GErfDatum, GErfZeit, GErfUser, GAktKZ) VALUES ('StringGrid1', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TGridInhalt (GID, MaskID, GIRichtung, GILfdNr, MFID, GIErfDatum, GIErfZeit, GIErfUser, GIAktKZ)
SELECT (SELECT MAX(GID) FROM TGrid), m.MaskID, 'X', v.column1, f.MFID, '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m JOIN TMaskenFelder f ON f.MaskID = m.MaskID
     JOIN (VALUES
    (1, 'Projektname 1'),
    (2, 'Projektname 2'),
    (3, 'Projektnummer'),
    (4, 'Projektort'),
    (5, 'Installationsdatum'),
    (6, 'Bearbeiter'),
    (7, 'Kunde'),
    (8, 'Status'),
    (9, 'P.ID.')) v ON v.column2 = f.MFBez COLLATE BINARY
WHERE m.MaskBez = 'Projekt auswählen';
