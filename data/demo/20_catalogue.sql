-- Reference rows of the catalogue that the programs rely on by name: the picture kinds, the
-- placeholder picture and the maker's picture of the information box, the article types the
-- configurator selects by name, and the units of quantity. The demo catalogue of series,
-- articles, prices and selection matrices comes with the configurator.

-- Picture kinds: the kind chooses the loader.
INSERT INTO TBildart (BAID, BABez, BAFileExt, BADataCode, BAAktKZ) VALUES (1, 'Bitmap', 'bmp', 'BMP', -1);
INSERT INTO TBildart (BAID, BABez, BAFileExt, BADataCode, BAAktKZ) VALUES (2, 'JPEG', 'jpg', 'JPG', -1);

-- The placeholder shown for "none" and the maker's picture; the data tool draws both.
INSERT INTO TBilder (BildID, BildBez, BildName, BAID, BildAktKZ) VALUES (1, 'KEIN', '..\BMP\kein.jpg', 2, -1);
INSERT INTO TBilder (BildID, BildBez, BildName, BAID, BildAktKZ) VALUES (2, 'HALVEX ORLANFELD', '..\BMP\Halvex.jpg', 2, -1);

-- Article types selected by name.
INSERT INTO TArtikelArten (TypID, TypNr, TypName1, TypAktKZ) VALUES (1, 'LB', 'Lichtband', -1);
INSERT INTO TArtikelArten (TypID, TypNr, TypName1, TypAktKZ) VALUES (2, 'AH', 'Aufhänger', -1);
INSERT INTO TArtikelArten (TypID, TypNr, TypName1, TypAktKZ) VALUES (3, 'NE', 'Netzeinspeisteil', -1);

-- Units of quantity.
INSERT INTO TMNGEHT (MNGEHTID, MNGEHT, MAktKZ) VALUES (1, 'Stück', -1);
INSERT INTO TMNGEHT (MNGEHTID, MNGEHT, MAktKZ) VALUES (2, 'm', -1);
