-- The masks of the own-company form, the environment settings, the project information and
-- the information box, in German (1) and English (2); a second currency for the settings'
-- list. Keys are left to the database; contents find their field by mask and name.

INSERT INTO TPreisWaehrung (PWID, PWWaehrungBez, PWWaehrungBanken, PWWaehrungsZeichen, PWAktKZ)
VALUES (3, 'Schweizer Franken', 'CHF', 'Fr.', -1);

-- Firma bearbeiten
INSERT INTO TMasken (MaskBez, MaskErfDatum, MaskErfZeit, MaskErfUser, MaskAktKZ) VALUES ('Firma bearbeiten', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TMaskenFelder (MaskID, MFNr, MFBez, MFErfDatum, MFErfZeit, MFErfUser, MFAktKZ)
SELECT m.MaskID, v.column1, v.column2, '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m, (VALUES
    ('01', 'Header01'), ('02', 'Button01'), ('03', 'Button02'), ('04', 'Button80'),
    ('05', 'Name'), ('06', 'Strasse'), ('07', 'Postleitzahl'), ('08', 'Postfach'),
    ('09', 'Postfach-PLZ'), ('10', 'Land'), ('11', 'Ort'), ('12', 'Telefon'),
    ('13', 'Telefax'), ('14', 'e-Mail'), ('15', 'Feld-Eingabe "Name"')) v
WHERE m.MaskBez = 'Firma bearbeiten';
INSERT INTO TMaskenFeldInhalt (MFID, SPID, MIFeldData, MIFeldGroesse, MIFeldFontCharset, MIFeldFontColor,
                               MIFeldFontHeight, MIFeldFontName, MIFeldFontPitch, MIFeldFontSize, MIFeldFontStyle,
                               MIErfDatum, MIErfZeit, MIErfUser, MIAktKZ)
SELECT f.MFID, v.column2, v.column3, v.column4, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m JOIN TMaskenFelder f ON f.MaskID = m.MaskID
     JOIN (VALUES
    ('Header01', 1, 'Eigene Firma bearbeiten', 0),
    ('Header01', 2, 'Edit own company', 0),
    ('Button01', 1, '&Speichern', 95),
    ('Button01', 2, '&Save', 95),
    ('Button02', 1, '&Löschen', 95),
    ('Button02', 2, '&Delete', 95),
    ('Button80', 1, '&Hauptmenü', 95),
    ('Button80', 2, '&Main menu', 95),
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
    ('Feld-Eingabe "Name"', 1, 'Bitte geben Sie den Namen der Firma ein!', 0),
    ('Feld-Eingabe "Name"', 2, 'Please enter the company''s name!', 0)) v ON v.column1 = f.MFBez COLLATE BINARY
WHERE m.MaskBez = 'Firma bearbeiten';

-- Vorgabewerte
INSERT INTO TMasken (MaskBez, MaskErfDatum, MaskErfZeit, MaskErfUser, MaskAktKZ) VALUES ('Vorgabewerte', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TMaskenFelder (MaskID, MFNr, MFBez, MFErfDatum, MFErfZeit, MFErfUser, MFAktKZ)
SELECT m.MaskID, v.column1, v.column2, '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m, (VALUES
    ('01', 'Header01'), ('02', 'Button01'), ('03', 'Button80'), ('04', 'Programmversion'),
    ('05', 'Logo für Druckausgaben'), ('06', 'Preisart'), ('07', 'Rabatt auf Bruttopreis'),
    ('08', 'Mehrwertsteuersatz'), ('09', 'Rand oben'), ('10', 'Rand links'), ('11', 'Rand unten'),
    ('12', 'Rand rechts'), ('13', 'Bereich oben'), ('14', 'Bereich links'), ('15', 'Bereich unten'),
    ('16', 'Bereich rechts'), ('17', 'Sprache'), ('18', 'Standardwährung')) v
WHERE m.MaskBez = 'Vorgabewerte';
INSERT INTO TMaskenFeldInhalt (MFID, SPID, MIFeldData, MIFeldGroesse, MIFeldFontCharset, MIFeldFontColor,
                               MIFeldFontHeight, MIFeldFontName, MIFeldFontPitch, MIFeldFontSize, MIFeldFontStyle,
                               MIErfDatum, MIErfZeit, MIErfUser, MIAktKZ)
SELECT f.MFID, v.column2, v.column3, v.column4, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m JOIN TMaskenFelder f ON f.MaskID = m.MaskID
     JOIN (VALUES
    ('Header01', 1, 'Vorgabewerte', 0),
    ('Header01', 2, 'Settings', 0),
    ('Button01', 1, '&Speichern', 135),
    ('Button01', 2, '&Save', 135),
    ('Button80', 1, '&Hauptmenü', 135),
    ('Button80', 2, '&Main menu', 135),
    ('Programmversion', 1, 'Programmversion:', 0),
    ('Programmversion', 2, 'Program version:', 0),
    ('Logo für Druckausgaben', 1, 'Logo für Druckausgaben:', 0),
    ('Logo für Druckausgaben', 2, 'Logo for printouts:', 0),
    ('Preisart', 1, 'Preisart:', 0),
    ('Preisart', 2, 'Price type:', 0),
    ('Rabatt auf Bruttopreis', 1, 'Rabatt auf Bruttopreis (%):', 0),
    ('Rabatt auf Bruttopreis', 2, 'Discount on gross price (%):', 0),
    ('Mehrwertsteuersatz', 1, 'Mehrwertsteuersatz (%):', 0),
    ('Mehrwertsteuersatz', 2, 'VAT rate (%):', 0),
    ('Rand oben', 1, 'Rand oben (mm):', 0),
    ('Rand oben', 2, 'Top margin (mm):', 0),
    ('Rand links', 1, 'Rand links (mm):', 0),
    ('Rand links', 2, 'Left margin (mm):', 0),
    ('Rand unten', 1, 'Rand unten (mm):', 0),
    ('Rand unten', 2, 'Bottom margin (mm):', 0),
    ('Rand rechts', 1, 'Rand rechts (mm):', 0),
    ('Rand rechts', 2, 'Right margin (mm):', 0),
    ('Bereich oben', 1, '(8 bis 50)', 0),
    ('Bereich oben', 2, '(8 to 50)', 0),
    ('Bereich links', 1, '(15 bis 50)', 0),
    ('Bereich links', 2, '(15 to 50)', 0),
    ('Bereich unten', 1, '(8 bis 50)', 0),
    ('Bereich unten', 2, '(8 to 50)', 0),
    ('Bereich rechts', 1, '(8 bis 50)', 0),
    ('Bereich rechts', 2, '(8 to 50)', 0),
    ('Sprache', 1, 'Sprache:', 0),
    ('Sprache', 2, 'Language:', 0),
    ('Standardwährung', 1, 'Standardwährung:', 0),
    ('Standardwährung', 2, 'Standard currency:', 0)) v ON v.column1 = f.MFBez COLLATE BINARY
WHERE m.MaskBez = 'Vorgabewerte';

-- zusätzliche Projektinformationen
INSERT INTO TMasken (MaskBez, MaskErfDatum, MaskErfZeit, MaskErfUser, MaskAktKZ) VALUES ('zusätzliche Projektinformationen', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TMaskenFelder (MaskID, MFNr, MFBez, MFErfDatum, MFErfZeit, MFErfUser, MFAktKZ)
SELECT m.MaskID, v.column1, v.column2, '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m, (VALUES
    ('01', 'Header01'), ('02', 'Button81'), ('03', 'Projektname'), ('04', 'Projektort'),
    ('05', 'Erfassung'), ('06', 'Änderung'), ('07', 'Datum'), ('08', 'Zeit'), ('09', 'Benutzer')) v
WHERE m.MaskBez = 'zusätzliche Projektinformationen';
INSERT INTO TMaskenFeldInhalt (MFID, SPID, MIFeldData, MIFeldGroesse, MIFeldFontCharset, MIFeldFontColor,
                               MIFeldFontHeight, MIFeldFontName, MIFeldFontPitch, MIFeldFontSize, MIFeldFontStyle,
                               MIErfDatum, MIErfZeit, MIErfUser, MIAktKZ)
SELECT f.MFID, v.column2, v.column3, v.column4, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m JOIN TMaskenFelder f ON f.MaskID = m.MaskID
     JOIN (VALUES
    ('Header01', 1, 'Zusätzliche Projektinformationen', 0),
    ('Header01', 2, 'Additional project information', 0),
    ('Button81', 1, '&Zurück', 95),
    ('Button81', 2, '&Back', 95),
    ('Projektname', 1, 'Projektname:', 0),
    ('Projektname', 2, 'Project name:', 0),
    ('Projektort', 1, 'Projektort:', 0),
    ('Projektort', 2, 'Project town:', 0),
    ('Erfassung', 1, 'Erfassung:', 0),
    ('Erfassung', 2, 'Created:', 0),
    ('Änderung', 1, 'Änderung:', 0),
    ('Änderung', 2, 'Changed:', 0),
    ('Datum', 1, 'Datum', 0),
    ('Datum', 2, 'Date', 0),
    ('Zeit', 1, 'Zeit', 0),
    ('Zeit', 2, 'Time', 0),
    ('Benutzer', 1, 'Benutzer', 0),
    ('Benutzer', 2, 'User', 0)) v ON v.column1 = f.MFBez COLLATE BINARY
WHERE m.MaskBez = 'zusätzliche Projektinformationen';

-- Information
INSERT INTO TMasken (MaskBez, MaskErfDatum, MaskErfZeit, MaskErfUser, MaskAktKZ) VALUES ('Information', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TMaskenFelder (MaskID, MFNr, MFBez, MFErfDatum, MFErfZeit, MFErfUser, MFAktKZ)
SELECT m.MaskID, v.column1, v.column2, '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m, (VALUES
    ('01', 'Header01'), ('02', 'Button80'), ('03', 'Telefon'), ('04', 'Telefax'), ('05', 'E-Mail'), ('06', 'Internet')) v
WHERE m.MaskBez = 'Information';
INSERT INTO TMaskenFeldInhalt (MFID, SPID, MIFeldData, MIFeldGroesse, MIFeldFontCharset, MIFeldFontColor,
                               MIFeldFontHeight, MIFeldFontName, MIFeldFontPitch, MIFeldFontSize, MIFeldFontStyle,
                               MIErfDatum, MIErfZeit, MIErfUser, MIAktKZ)
SELECT f.MFID, v.column2, v.column3, v.column4, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m JOIN TMaskenFelder f ON f.MaskID = m.MaskID
     JOIN (VALUES
    ('Header01', 1, 'Information', 0),
    ('Header01', 2, 'About', 0),
    ('Button80', 1, '&Hauptmenü', 95),
    ('Button80', 2, '&Main menu', 95),
    ('Telefon', 1, 'Telefon:', 0),
    ('Telefon', 2, 'Telephone:', 0),
    ('Telefax', 1, 'Telefax:', 0),
    ('Telefax', 2, 'Fax:', 0),
    ('E-Mail', 1, 'E-Mail:', 0),
    ('E-Mail', 2, 'E-mail:', 0),
    ('Internet', 1, 'Internet:', 0),
    ('Internet', 2, 'Web:', 0)) v ON v.column1 = f.MFBez COLLATE BINARY
WHERE m.MaskBez = 'Information';
