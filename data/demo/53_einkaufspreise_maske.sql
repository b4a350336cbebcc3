-- The mask of the purchase-price form "EK-Preis verwalten": caption, the two buttons of the
-- frame and the two beside them, the two labels over the grid and the grid's four column headings, in German (1) and
-- English (2). Keys are left to the database; fields and contents find their mask and field by
-- name.

INSERT INTO TMasken (MaskBez, MaskErfDatum, MaskErfZeit, MaskErfUser, MaskAktKZ) VALUES ('EK-Preis verwalten', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TMaskenFelder (MaskID, MFNr, MFBez, MFErfDatum, MFErfZeit, MFErfUser, MFAktKZ)
SELECT m.MaskID, v.column1, v.column2, '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m, (VALUES
    ('01', 'Header01'),
    ('02', 'Button01'),
    ('03', 'Button80'),
    ('04', 'Halvex Daten'),
    ('05', 'Kunden Daten'),
    ('06', 'Artikelnummer'),
    ('07', 'Artikelbezeichnung'),
    ('08', 'Bruttopreis'),
    ('09', 'Einkaufspreis'),
    ('10', 'Button88'),
    ('11', 'Button89')) v
WHERE m.MaskBez = 'EK-Preis verwalten';
INSERT INTO TMaskenFeldInhalt (MFID, SPID, MIFeldData, MIFeldGroesse, MIFeldFontCharset, MIFeldFontColor,
                               MIFeldFontHeight, MIFeldFontName, MIFeldFontPitch, MIFeldFontSize, MIFeldFontStyle,
                               MIErfDatum, MIErfZeit, MIErfUser, MIAktKZ)
SELECT f.MFID, v.column2, v.column3, v.column4, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m JOIN TMaskenFelder f ON f.MaskID = m.MaskID
     JOIN (VALUES
    ('Header01', 1, 'Einkaufspreise verwalten', 0),
    ('Header01', 2, 'Manage purchase prices', 0),
    ('Button01', 1, '&Speichern', 135),
    ('Button01', 2, '&Save', 135),
    ('Button80', 1, '&Hauptmenü', 135),
    ('Button80', 2, '&Main menu', 135),
    ('Halvex Daten', 1, 'Halvex Daten', 0),
    ('Halvex Daten', 2, 'Halvex data', 0),
    ('Kunden Daten', 1, 'Ihre Preise', 0),
    ('Kunden Daten', 2, 'Your prices', 0),
    ('Artikelnummer', 1, 'Artikelnummer', 110),
    ('Artikelnummer', 2, 'Article number', 110),
    ('Artikelbezeichnung', 1, 'Bezeichnung', 300),
    ('Artikelbezeichnung', 2, 'Description', 300),
    ('Bruttopreis', 1, 'Bruttopreis', 100),
    ('Bruttopreis', 2, 'Gross price', 100),
    ('Einkaufspreis', 1, 'Einkaufspreis', 110),
    ('Einkaufspreis', 2, 'Purchase price', 110),
    ('Button88', 1, '&Import Preise aus Datei', 190),
    ('Button88', 2, '&Import prices from file', 190),
    ('Button89', 1, '&Alle Einkaufspreise löschen', 190),
    ('Button89', 2, '&Delete all purchase prices', 190)) v ON v.column1 = f.MFBez COLLATE BINARY
WHERE m.MaskBez = 'EK-Preis verwalten';
INSERT INTO TGrid (GName, GErfDatum, GErfZeit, GErfUser, GAktKZ) VALUES ('StringGrid1', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TGridInhalt (GID, MaskID, GIRichtung, GILfdNr, MFID, GIErfDatum, GIErfZeit, GIErfUser, GIAktKZ)
SELECT (SELECT MAX(GID) FROM TGrid), m.MaskID, 'X', v.column1, f.MFID, '01.06.2024', '30.12.1899 09:00:00', 1, -1
FROM TMasken m JOIN TMaskenFelder f ON f.MaskID = m.MaskID
     JOIN (VALUES
    (1, 'Artikelnummer'),
    (2, 'Artikelbezeichnung'),
    (3, 'Bruttopreis'),
    (4, 'Einkaufspreis')) v ON v.column2 = f.MFBez COLLATE BINARY
WHERE m.MaskBez = 'EK-Preis verwalten';
