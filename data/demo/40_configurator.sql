-- The demo catalogue of the light-band configurator: three series (VOMAR 1500, VOMAR PRUX,
-- VOMAR T26) with every row their option chain, articles, parts lists, prices and the mask
-- "Lichtband konfigurieren" need, and a project without bands to configure one in.
--
-- Every option path of every series ends in a light-band article (the catalogue test walks
-- them all). Keys are explicit so that rows can refer to each other; the grid, mask, text and
-- picture keys keep clear of the other demo files' ranges. Money has four decimals.

-- Article types beside those of 20_catalogue.sql (1 Lichtband, 2 Aufhänger, 3 Netzeinspeisteil).
INSERT INTO TArtikelArten (TypID, TypNr, TypName1, TypAktKZ) VALUES
    (4, 'BE', 'Blindeinheit', -1),
    (5, 'ZB', 'Zubehör', -1);

-- The euro rate, valid from 01.01.2000 to 31.12.2099 (serial days).
INSERT INTO TPreisWaehrungskurse (PWKID, PWID, PWKUmrechkurs, PWKGueltigAb, PWKGueltigBis, PWKAktKZ) VALUES
    (1, 1, 1.0, 36526, 73050, -1);

-- A project without light bands: the configurator opens on it with one new band.
INSERT INTO TProjekt (PID, PNr, PName1, PName2, PName3, PBearbeiter, PStrasse, PPLZ, PPostfach, PPFPLZ, PLand, POrt, PDatum, PWVorDatum, PBemerk, KomID, FID, KDID, PLID, PErfDatum, PErfZeit, PErfUser, PAktKZ) VALUES
    (3, 'P-2024-003', 'Musterhalle', NULL, NULL, 'A. Berger', 'Werkstraße 5', '31582', NULL, NULL, 'Deutschland', 'Orlanfeld', 45444, 45458, 'Noch ohne Lichtbänder', NULL, 2, 4, NULL, 45444, 0.375, 1, -1);

-- Series and their grid layouts (TGrid, below with the mask).
INSERT INTO TLeuchtenserie (LSID, LSBez, LSKurzBez, GID, LSAktKZ) VALUES
    (1, 'VOMAR 1500', '1500', 61, -1),
    (2, 'VOMAR PRUX', 'PRUX', 62, -1),
    (3, 'VOMAR T26', 'T26', 63, -1);

-- Combination heads: the light-band articles of each series, and the accessories of all three.
INSERT INTO TLeuchtenserieKombKopf (LSKKID, LSKKBez, LSKKKurzBez, LSKKAktKZ) VALUES
    (1, 'VOMAR 1500 Leuchten', '1500', -1),
    (2, 'VOMAR PRUX Leuchten', 'PRUX', -1),
    (3, 'VOMAR T26 Leuchten', 'T26', -1),
    (4, 'VOMAR Zubehör', 'ZUB', -1);

INSERT INTO TLeuchtenserieKombPos (LSKPID, LSID, LSKKID, LSKPLfdNr, LSKPAktKZ) VALUES
    (1, 1, 1, 1, -1),
    (2, 2, 2, 1, -1),
    (3, 3, 3, 1, -1),
    (4, 1, 4, 2, -1),
    (5, 2, 4, 2, -1),
    (6, 3, 4, 2, -1);

-- Data definitions. A type name carries the "DDTypID-DDLfdNr" of the entries chosen before it;
-- an entry's short text is its key part: the wiring digit, the protection class key,
-- "WatID|lamp|watts", or the matrix that lists the rail colours. The T26 wattages stand in
-- sequence order, the opposite of their text order.
INSERT INTO TDatenDefinitionTypen (DDTypID, DDTypBez, DDTypAktKZ) VALUES
    (10, 'Verdrahtung 1500', -1),
    (11, 'Schutzarten 1500|10-1', -1),
    (12, 'Schutzarten 1500|10-2', -1),
    (13, 'Wattage 1500|10-1|11-1', -1),
    (14, 'Wattage 1500|10-1|11-2', -1),
    (15, 'Wattage 1500|10-2|12-1', -1),
    (16, 'Wattage 1500|10-2|12-2', -1),
    (17, 'VOMAR-1500 Farbe Tragschiene', -1),
    (20, 'Verdrahtung PRUX', -1),
    (21, 'Schutzarten PRUX|20-1', -1),
    (22, 'Wattage PRUX|20-1|21-1', -1),
    (23, 'VOMAR-PRUX Farbe Tragschiene', -1),
    (30, 'Verdrahtung T26', -1),
    (31, 'Schutzarten T26|30-1', -1),
    (32, 'Wattage T26|30-1|31-1', -1),
    (33, 'VOMAR-T26 Farbe Tragschiene', -1);

INSERT INTO TDatenDefinition (DDID, DDTypID, DDKurzBez, DDLfdNr, DDAktKZ) VALUES
    (1, 10, '3', 1, -1),
    (2, 10, '5', 2, -1),
    (3, 11, '1', 1, -1),
    (4, 11, '2', 2, -1),
    (5, 12, '1', 1, -1),
    (6, 12, '2', 2, -1),
    (7, 13, '1|T8|58', 1, -1),
    (8, 13, '2|T8|58', 2, -1),
    (9, 14, '1|T8|58', 1, -1),
    (10, 15, '1|T8|58', 1, -1),
    (11, 15, '2|T8|58', 2, -1),
    (12, 16, '1|T8|58', 1, -1),
    (13, 17, 'TS1', 1, -1),
    (14, 20, '5', 1, -1),
    (15, 21, '1', 1, -1),
    (16, 22, '5|T5|35', 1, -1),
    (17, 23, 'TS1', 1, -1),
    (18, 30, '5', 1, -1),
    (19, 31, '1', 1, -1),
    (20, 32, '3|T8|18', 1, -1),
    (21, 32, '4|T8|36', 2, -1),
    (22, 33, 'TS1', 1, -1);

INSERT INTO TDatenDefinitionText (DDTXTID, DDID, SPID, DDTXTBez, DDTXTAktKZ) VALUES
    (1, 1, 1, '3x1,5', -1),
    (2, 2, 1, '5x1,5', -1),
    (3, 3, 1, 'IP20', -1),
    (4, 4, 1, 'IP54', -1),
    (5, 5, 1, 'IP20', -1),
    (6, 6, 1, 'IP54', -1),
    (7, 7, 1, '1x58W', -1),
    (8, 8, 1, '2x58W', -1),
    (9, 9, 1, '1x58W', -1),
    (10, 10, 1, '1x58W', -1),
    (11, 11, 1, '2x58W', -1),
    (12, 12, 1, '1x58W', -1),
    (13, 13, 1, 'TS1', -1),
    (14, 14, 1, '5x2,5', -1),
    (15, 15, 1, 'IP20', -1),
    (16, 16, 1, '1x35W', -1),
    (17, 17, 1, 'TS1', -1),
    (18, 18, 1, '5x1,5', -1),
    (19, 19, 1, 'IP20', -1),
    (20, 20, 1, '2x18W', -1),
    (21, 21, 1, '1x36W', -1),
    (22, 22, 1, 'TS1', -1);

-- Protection classes, their lists and the list titles the articles point to. A light-band
-- article's title equals the protection class chosen for it.
INSERT INTO TSchutzarten (SAID, SABez, SAAktKZ) VALUES
    (1, 'IP20', -1),
    (2, 'IP54', -1);

INSERT INTO TSchutzartenListenTitel (SALTID, SALTBez, SALID, SALTAktKZ) VALUES
    (1, 'IP20', 1, -1),
    (2, 'IP54', 2, -1),
    (3, 'IP20/IP54', 3, -1);

INSERT INTO TSchutzartenListen (SALID, SAID, SALAktKZ) VALUES
    (1, 1, -1),
    (2, 2, -1),
    (3, 1, -1),
    (3, 2, -1);

INSERT INTO TWattage (WatID, WatBez, WatLMP, WatWatt, WatAktKZ) VALUES
    (1, '1x58W', 'T8', '58', -1),
    (2, '2x58W', 'T8', '58', -1),
    (3, '2x18W', 'T8', '18', -1),
    (4, '1x36W', 'T8', '36', -1),
    (5, '1x35W', 'T5', '35', -1);

INSERT INTO TVorschaltgeraet (VGID, VGBez, VGArtNrBez, VGAuspraegBez, VGAktKZ) VALUES
    (1, 'EVG', 'E', 'EVG', -1),
    (2, 'EVG dimmbar', 'D', 'EVGD', -1);

-- Characteristics of the selection matrices and the forbidden combination.
INSERT INTO TMerkmal (MID, MBez, MTyp, MAktKZ) VALUES
    (1, 'LBTYP', 0, -1),
    (2, 'WATT', 0, -1),
    (3, 'LMP', 0, -1),
    (4, 'FARBT', 0, -1),
    (5, 'FARBL', 0, -1),
    (6, 'VERDR', 0, -1),
    (7, 'VORG', 0, -1),
    (8, 'BLEHT', 0, -1);

-- Wiring 3x1,5 excludes the dimmable ballast.
INSERT INTO TAusprNichtErlaubt (ANEID, ANEMB1, ANEAB1, ANEME1, ANEAE1, ANEMB2, ANEAktKZ) VALUES
    (1, 6, '3x1,5', 7, 'EVG dimmbar', NULL, -1);

-- Articles: light bands (type 1) in their series' head, accessories in head 4, parts the
-- parts lists name. The T26 numbers carry "PQZR " and "KRM " on purpose (editable grid rows).
INSERT INTO TArtikel (ArtID, ArtNr, ArtName1, TypID, LSKKID, SALTID, WatID, VGID, LSID, ArtLaenge, ArtBreite, ArtHoehe, ArtMngEhtID, ArtAnzeigen, ArtKBEE, ArtAktKZ) VALUES
    (1, '1500-158-GT-000', 'VOMAR 1500 1x58W GT ohne Reflektor', 1, 1, 1, 1, 1, 1, 1500, 60, 80, 1, -1, 0, -1),
    (2, '1500-158-GT-R00', 'VOMAR 1500 1x58W GT Reflektor', 1, 1, 1, 1, 1, 1, 1500, 60, 80, 1, -1, 0, -1),
    (3, '1500-158-GT-RI0', 'VOMAR 1500 1x58W GT Reflektor + Innenreflektor', 1, 1, 1, 1, 1, 1, 1500, 60, 80, 1, -1, 0, -1),
    (4, '1500-158-GT-RIR', 'VOMAR 1500 1x58W GT Reflektor + Innenreflektor + Raster', 1, 1, 1, 1, 1, 1, 1500, 60, 80, 1, -1, 0, -1),
    (5, '1500-158-GT-R0R', 'VOMAR 1500 1x58W GT Reflektor + Raster', 1, 1, 1, 1, 1, 1, 1500, 60, 80, 1, -1, 0, -1),
    (6, '1500-158-NL-000', 'VOMAR 1500 1x58W Notlicht', 1, 1, 1, 1, 1, 1, 1500, 60, 80, 1, -1, 0, -1),
    (7, '1500-158-DA-000', 'VOMAR 1500 1x58W dimmbar', 1, 1, 1, 1, 2, 1, 1500, 60, 80, 1, -1, 0, -1),
    (8, '1500-258-GT-000', 'VOMAR 1500 2x58W GT', 1, 1, 1, 2, 1, 1, 1500, 60, 80, 1, -1, 0, -1),
    (9, '1500-158-FR-000', 'VOMAR 1500 1x58W Feuchtraum', 1, 1, 2, 1, 1, 1, 1500, 60, 80, 1, -1, 0, -1),
    (10, 'PQZR KRM 2618', 'VOMAR T26 2x18W', 1, 3, 1, 3, 1, 3, 600, 60, 80, 1, -1, 0, -1),
    (11, 'PQZR KRM 2636', 'VOMAR T26 1x36W', 1, 3, 1, 4, 1, 3, 1200, 60, 80, 1, -1, 0, -1),
    (12, 'PX-135-000', 'VOMAR PRUX 1x35W ohne Reflektor', 1, 2, 1, 5, 1, 2, 1500, 60, 80, 1, -1, 0, -1),
    (13, 'PX-135-R00', 'VOMAR PRUX 1x35W mit Reflektor', 1, 2, 1, 5, 1, 2, 1500, 60, 80, 1, -1, 0, -1),
    (20, 'AH-DB', 'Deckenbügel', 2, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, -1, 0, -1),
    (21, 'AH-SP15', 'Seilpendel 1,5 m', 2, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, -1, 0, -1),
    (30, 'NE5-M', 'Netzeinspeisteil 5-polig Mitte', 3, 4, 3, NULL, NULL, NULL, 0, NULL, NULL, 1, -1, 0, -1),
    (31, 'NE5-S', 'Netzeinspeisteil 5-polig Stirnseite', 3, 4, 3, NULL, NULL, NULL, 50, NULL, NULL, 1, -1, 0, -1),
    (32, 'NE3-S', 'Netzeinspeisteil 3-polig Stirnseite', 3, 4, 3, NULL, NULL, NULL, 50, NULL, NULL, 1, -1, 0, -1),
    (40, 'BLE1500-SI', 'Blindeinheit 1500 silber', 4, NULL, NULL, NULL, NULL, NULL, 1500, NULL, NULL, 1, -1, 0, -1),
    (41, 'BLE1500-WS', 'Blindeinheit 1500 weiß', 4, NULL, NULL, NULL, NULL, NULL, 1500, NULL, NULL, 1, -1, 0, -1),
    (50, 'TS1500-SI', 'Tragschiene 1500 silber', 5, NULL, NULL, NULL, NULL, NULL, 1500, NULL, NULL, 1, -1, 0, -1),
    (51, 'TS1500-WS', 'Tragschiene 1500 weiß', 5, NULL, NULL, NULL, NULL, NULL, 1500, NULL, NULL, 1, -1, 0, -1),
    (52, 'KRM 2600-WS', 'Tragschiene T26 weiß', 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, -1, 0, -1),
    (53, 'ED-VOMAR', 'Enddeckel VOMAR', 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, -1, 0, -1),
    (54, 'GTPX-SI', 'Geräteträger PRUX silber', 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, -1, 0, -1),
    (55, 'NEPX-SI', 'Netzeinspeisteil PRUX silber', 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, -1, 0, -1),
    (56, 'GAPX-STG', 'Geräteabdeckung PRUX', 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, -1, 0, -1),
    (57, 'RPX-SI', 'Reflektor PRUX silber', 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, -1, 0, -1);

-- The maker's customer articles. A light band's AFName2 is its option path joined with "+"
-- (an absent part is empty); a power feed's AFName2 has no blank.
INSERT INTO TArtikelFremd (AFID, ArtID, KDID, AFVariantNr, AFNr, AFName1, AFName2, AFAktKZ) VALUES
    (101, 1, 1, 0, '1500-158-GT-000', 'VOMAR 1500 1x58W', 'Lichtband 1x58 GT 1+++', -1),
    (102, 2, 1, 0, '1500-158-GT-R00', 'VOMAR 1500 1x58W', 'Lichtband 1x58 GT 1+VLR1 SI 1x58++', -1),
    (103, 3, 1, 0, '1500-158-GT-RI0', 'VOMAR 1500 1x58W', 'Lichtband 1x58 GT 1+VLR1 SI 1x58+IR1 SI+', -1),
    (104, 4, 1, 0, '1500-158-GT-RIR', 'VOMAR 1500 1x58W', 'Lichtband 1x58 GT 1+VLR1 SI 1x58+IR1 SI+RA1 WEISS', -1),
    (105, 5, 1, 0, '1500-158-GT-R0R', 'VOMAR 1500 1x58W', 'Lichtband 1x58 GT 1+VLR1 SI 1x58++RA1 WEISS', -1),
    (106, 6, 1, 0, '1500-158-NL-000', 'VOMAR 1500 1x58W', 'Lichtband 1x58 NL 1+++', -1),
    (107, 7, 1, 0, '1500-158-DA-000', 'VOMAR 1500 1x58W', 'Lichtband 1x58 DA 1+++', -1),
    (108, 8, 1, 0, '1500-258-GT-000', 'VOMAR 1500 2x58W', 'Lichtband 2x58 GT 1+++', -1),
    (109, 9, 1, 0, '1500-158-FR-000', 'VOMAR 1500 1x58W', 'Lichtband 1x58 FR 1+++', -1),
    (110, 10, 1, 0, 'PQZR KRM 2618', 'VOMAR T26 2x18W', 'Lichtband 2x18 GT 1+++', -1),
    (111, 11, 1, 0, 'PQZR KRM 2636', 'VOMAR T26 1x36W', 'Lichtband 1x36 GT 1+++', -1),
    (112, 12, 1, 0, 'PX-135-000', 'VOMAR PRUX 1x35W', 'Lichtband 1x35 PX 1+++', -1),
    (113, 13, 1, 0, 'PX-135-R00', 'VOMAR PRUX 1x35W', 'Lichtband 1x35 PX 1+VLP1 SI 1x35++', -1),
    (120, 20, 1, 0, 'AH-DB', 'Aufhänger', 'Deckenbügel', -1),
    (121, 21, 1, 0, 'AH-SP15', 'Aufhänger', 'Seilpendel 1,5 m', -1),
    (130, 30, 1, 0, 'NE5-M', 'Netzeinspeisteil-5', 'NE5-M', -1),
    (131, 31, 1, 0, 'NE5-S', 'Netzeinspeisteil-5', 'NE5-S', -1),
    (132, 32, 1, 0, 'NE3-S', 'Netzeinspeisteil-3', 'NE3-S', -1),
    (140, 40, 1, 0, 'BLE1500-SI', 'Blindeinheit', 'BLE1500-SI Blindeinheit silber', -1),
    (141, 41, 1, 0, 'BLE1500-WS', 'Blindeinheit', 'BLE1500-WS Blindeinheit weiß', -1);

-- Option paths of the light-band articles. Every reflector, inner reflector and louvre
-- combination the lists can offer under "Lichtband 1x58 GT 1" has its article.
INSERT INTO TLichtbandFelder (FeldID, ArtID, Feld1, Feld2, Feld3, Feld4, FeldAktKZ) VALUES
    (1, 1, 'Lichtband 1x58 GT 1', NULL, NULL, NULL, -1),
    (2, 2, 'Lichtband 1x58 GT 1', 'VLR1 SI 1x58', NULL, NULL, -1),
    (3, 3, 'Lichtband 1x58 GT 1', 'VLR1 SI 1x58', 'IR1 SI', NULL, -1),
    (4, 4, 'Lichtband 1x58 GT 1', 'VLR1 SI 1x58', 'IR1 SI', 'RA1 WEISS', -1),
    (5, 5, 'Lichtband 1x58 GT 1', 'VLR1 SI 1x58', NULL, 'RA1 WEISS', -1),
    (6, 6, 'Lichtband 1x58 NL 1', NULL, NULL, NULL, -1),
    (7, 7, 'Lichtband 1x58 DA 1', NULL, NULL, NULL, -1),
    (8, 8, 'Lichtband 2x58 GT 1', NULL, NULL, NULL, -1),
    (9, 9, 'Lichtband 1x58 FR 1', NULL, NULL, NULL, -1),
    (10, 10, 'Lichtband 2x18 GT 1', NULL, NULL, NULL, -1),
    (11, 11, 'Lichtband 1x36 GT 1', NULL, NULL, NULL, -1),
    (12, 12, 'Lichtband 1x35 PX 1', NULL, NULL, NULL, -1),
    (13, 13, 'Lichtband 1x35 PX 1', 'VLP1 SI 1x35', NULL, NULL, -1);

INSERT INTO TFarben (FarbID, FarbKurzBez, FarbName1, FarbName2, FarbAktKZ) VALUES
    (1, 'SI', 'silber', 'silver', -1),
    (2, 'NSI', 'weiß', 'white', -1);

-- Pictures of reflectors, inner reflectors and louvres; the data tool draws the files.
INSERT INTO TBilder (BildID, BildBez, BildName, BAID, BildAktKZ) VALUES
    (3, 'VOMAR 1500 VLR1', '..\BMP\vomar1500_vlr1.jpg', 2, -1),
    (4, 'VOMAR 1500 IR1_SI', '..\BMP\vomar1500_ir1_si.jpg', 2, -1),
    (5, 'VOMAR 1500 RA1_WEISS', '..\BMP\vomar1500_ra1_weiss.jpg', 2, -1),
    (6, 'VOMAR PRUX VLP1', '..\BMP\vomarprux_vlp1.jpg', 2, -1);

-- Characteristic values: every value a demo band can hand to a matrix exists.
INSERT INTO TAuspraegung (AID, ABez, AGrp, AKurzB, ASonder, AAktKZ) VALUES
    (1, '1500', NULL, NULL, 0, -1),
    (2, 'PRUX', NULL, NULL, 0, -1),
    (3, 'T26', NULL, NULL, 0, -1),
    (4, '58 W', NULL, NULL, 0, -1),
    (5, '35 W', NULL, NULL, 0, -1),
    (6, '18 W', NULL, NULL, 0, -1),
    (7, '36 W', NULL, NULL, 0, -1),
    (8, 'T8', NULL, NULL, 0, -1),
    (9, 'T5', NULL, NULL, 0, -1),
    (10, 'SI', NULL, 'silber', 0, -1),
    (11, 'WS', NULL, 'weiß', 0, -1),
    (12, 'NSI', NULL, NULL, 0, -1),
    (13, 'STG', NULL, NULL, 0, -1),
    (14, 'BLE1500', NULL, NULL, 0, -1);

INSERT INTO TAuswahlMatrixKopf (AMKID, AMKBez, AMKTyp, AMKTxt, AMKSP, AMKAnzZeil, AMKAktKZ) VALUES
    (1, 'TS1', 1, 'Tragschiene nach Farbe', 4, 5, -1),
    (2, 'B..1', 1, 'Blindeinheiten', 3, 2, -1),
    (3, 'GTP', 1, 'Geräteträger PRUX', 1, 1, -1),
    (4, 'KWNE3', 1, 'Netzeinspeisteil PRUX', 1, 1, -1),
    (5, 'GA1', 1, 'Geräteabdeckung PRUX', 1, 1, -1);

INSERT INTO TAuswahlMatrixSpalten (AMSID, AMKID, MID, AMSNr, AMSTyp, AMSAktKZ) VALUES
    (1, 1, 1, 1, 0, -1),
    (2, 1, 2, 2, 0, -1),
    (3, 1, 3, 3, 0, -1),
    (4, 1, 4, 4, 0, -1),
    (5, 2, 1, 1, 0, -1),
    (6, 2, 5, 2, 0, -1),
    (7, 2, 8, 3, 0, -1),
    (8, 3, 5, 1, 0, -1),
    (9, 4, 5, 1, 0, -1),
    (10, 5, 5, 1, 0, -1);

INSERT INTO TAuswahlMatrixSpaltenWert (AMSWID, AMSID, AMSWZNr, AID, AMSWDatum, AMSWAktKZ) VALUES
    (1, 1, 1, 1, 0, -1),
    (2, 2, 1, 4, 0, -1),
    (3, 3, 1, 8, 0, -1),
    (4, 4, 1, 10, 0, -1),
    (5, 1, 2, 1, 0, -1),
    (6, 2, 2, 4, 0, -1),
    (7, 3, 2, 8, 0, -1),
    (8, 4, 2, 11, 0, -1),
    (9, 1, 3, 2, 0, -1),
    (10, 2, 3, 5, 0, -1),
    (11, 3, 3, 9, 0, -1),
    (12, 4, 3, 10, 0, -1),
    (13, 1, 4, 3, 0, -1),
    (14, 2, 4, 6, 0, -1),
    (15, 3, 4, 8, 0, -1),
    (16, 4, 4, 11, 0, -1),
    (17, 1, 5, 3, 0, -1),
    (18, 2, 5, 7, 0, -1),
    (19, 3, 5, 8, 0, -1),
    (20, 4, 5, 11, 0, -1),
    (21, 5, 1, 1, 0, -1),
    (22, 6, 1, 10, 0, -1),
    (23, 7, 1, 14, 0, -1),
    (24, 5, 2, 1, 0, -1),
    (25, 6, 2, 12, 0, -1),
    (26, 7, 2, 14, 0, -1),
    (27, 8, 1, 10, 0, -1),
    (28, 9, 1, 10, 0, -1),
    (29, 10, 1, 13, 0, -1);

-- Result values; TS1 row 3 (PRUX) has none.
INSERT INTO TAuswahlMatrixWert (AMWID, AMKID, AMWZNr, AMWWert, AMWAktKZ) VALUES
    (1, 1, 1, 'TS1500-SI', -1),
    (2, 1, 2, 'TS1500-WS', -1),
    (3, 1, 4, 'KRM 2600-WS', -1),
    (4, 1, 5, 'KRM 2600-WS', -1),
    (5, 2, 1, 'BLE1500-SI', -1),
    (6, 2, 2, 'BLE1500-WS', -1),
    (7, 3, 1, 'GTPX-SI', -1),
    (8, 4, 1, 'NEPX-SI', -1),
    (9, 5, 1, 'GAPX-STG', -1);

-- Formulas of the parts lists: LBE places less blind units, TRS one rail per place, AUF places
-- + 2 above 4 places else + 1, BLE the blind units, PGT places less power feeds, PGA the units
-- without reflector when the blind unit is "JA". Literals carry six implied decimals.
INSERT INTO TFormelKopf (FKID, FKBez, FKGrp, FKTxt, FKKB, MNGEHTID, FKAktKZ) VALUES
    (11, 'LBE', NULL, 'Leuchteneinheiten', NULL, 1, -1),
    (12, 'TRS', NULL, 'Tragschienen', NULL, 1, -1),
    (13, 'AUF', NULL, 'Aufhänger', NULL, 1, -1),
    (14, 'BLE', NULL, 'Blindeinheiten', NULL, 1, -1),
    (15, 'PGT', NULL, 'Geräteträger PRUX', NULL, 1, -1),
    (16, 'PGA', NULL, 'Geräteabdeckung PRUX', NULL, 1, -1);

INSERT INTO TFormelDefinition (FDID, FKID, FDSeqNr, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ) VALUES
    (100, 11, 1, 2, 2, 'LBL', 5, 2, 'ABL', 'ERG1', 2, 0, NULL, -1),
    (101, 12, 1, 2, 2, 'LBL', 8, 0, NULL, 'ERG2', 0, 0, NULL, -1),
    (102, 13, 1, 1, 2, 'LBL', 3, 1, '4000000', NULL, 0, 0, NULL, -1),
    (103, 13, 2, 2, 2, 'LBL', 4, 1, '2000000', 'ERG3', 0, 0, NULL, -1),
    (104, 13, 3, 3, 0, NULL, NULL, 0, NULL, NULL, 0, 0, NULL, -1),
    (105, 13, 4, 2, 2, 'LBL', 4, 1, '1000000', 'ERG3', 0, 0, NULL, -1),
    (106, 13, 5, 4, 0, NULL, NULL, 0, NULL, NULL, 0, 0, NULL, -1),
    (107, 14, 1, 2, 2, 'ABL', 8, 0, NULL, 'ERG4', 0, 0, NULL, -1),
    (108, 15, 1, 2, 2, 'LBL', 5, 2, 'ANGTA', 'ERG5', 2, 0, NULL, -1),
    (109, 16, 1, 1, 2, 'MOREF', 1, 1, 'JA', NULL, 0, 0, NULL, -1),
    (110, 16, 2, 2, 2, 'AOREF', 8, 0, NULL, 'ERG6', 0, 0, NULL, -1),
    (111, 16, 3, 3, 0, NULL, NULL, 0, NULL, NULL, 0, 0, NULL, -1),
    (112, 16, 4, 2, 1, '0', 8, 0, NULL, 'ERG6', 0, 0, NULL, -1),
    (113, 16, 5, 4, 0, NULL, NULL, 0, NULL, NULL, 0, 0, NULL, -1);

-- Parts lists of the light-band articles: 1500 and T26 (rows 10 to 60; the blind-unit row 50
-- only for 1500), PRUX (its power feed first, so that the gear-tray formula can read it).
INSERT INTO TStueckliste (SLID, SLArtID_Top, SLLfdNr, SLArtID, SLFunktion1, SLFunktionsTyp1, SLFunktion2, SLFunktionsTyp2, SLFormelErgebnis, SLMenge, SLAktKZ) VALUES
    (1, 1, 10, 1, NULL, NULL, 'LBE', 4, 'ERG1', 0, -1),
    (2, 1, 20, NULL, 'TS1', 2, 'TRS', 4, 'ERG2', 0, -1),
    (3, 1, 30, 53, NULL, NULL, NULL, NULL, NULL, 2, -1),
    (4, 1, 40, NULL, NULL, NULL, 'AUF', 4, 'ERG3', 0, -1),
    (5, 1, 50, NULL, 'B..1', 2, 'BLE', 4, 'ERG4', 0, -1),
    (6, 1, 60, 31, NULL, NULL, NULL, NULL, NULL, 1, -1),
    (7, 2, 10, 2, NULL, NULL, 'LBE', 4, 'ERG1', 0, -1),
    (8, 2, 20, NULL, 'TS1', 2, 'TRS', 4, 'ERG2', 0, -1),
    (9, 2, 30, 53, NULL, NULL, NULL, NULL, NULL, 2, -1),
    (10, 2, 40, NULL, NULL, NULL, 'AUF', 4, 'ERG3', 0, -1),
    (11, 2, 50, NULL, 'B..1', 2, 'BLE', 4, 'ERG4', 0, -1),
    (12, 2, 60, 31, NULL, NULL, NULL, NULL, NULL, 1, -1),
    (13, 3, 10, 3, NULL, NULL, 'LBE', 4, 'ERG1', 0, -1),
    (14, 3, 20, NULL, 'TS1', 2, 'TRS', 4, 'ERG2', 0, -1),
    (15, 3, 30, 53, NULL, NULL, NULL, NULL, NULL, 2, -1),
    (16, 3, 40, NULL, NULL, NULL, 'AUF', 4, 'ERG3', 0, -1),
    (17, 3, 50, NULL, 'B..1', 2, 'BLE', 4, 'ERG4', 0, -1),
    (18, 3, 60, 31, NULL, NULL, NULL, NULL, NULL, 1, -1),
    (19, 4, 10, 4, NULL, NULL, 'LBE', 4, 'ERG1', 0, -1),
    (20, 4, 20, NULL, 'TS1', 2, 'TRS', 4, 'ERG2', 0, -1),
    (21, 4, 30, 53, NULL, NULL, NULL, NULL, NULL, 2, -1),
    (22, 4, 40, NULL, NULL, NULL, 'AUF', 4, 'ERG3', 0, -1),
    (23, 4, 50, NULL, 'B..1', 2, 'BLE', 4, 'ERG4', 0, -1),
    (24, 4, 60, 31, NULL, NULL, NULL, NULL, NULL, 1, -1),
    (25, 5, 10, 5, NULL, NULL, 'LBE', 4, 'ERG1', 0, -1),
    (26, 5, 20, NULL, 'TS1', 2, 'TRS', 4, 'ERG2', 0, -1),
    (27, 5, 30, 53, NULL, NULL, NULL, NULL, NULL, 2, -1),
    (28, 5, 40, NULL, NULL, NULL, 'AUF', 4, 'ERG3', 0, -1),
    (29, 5, 50, NULL, 'B..1', 2, 'BLE', 4, 'ERG4', 0, -1),
    (30, 5, 60, 31, NULL, NULL, NULL, NULL, NULL, 1, -1),
    (31, 6, 10, 6, NULL, NULL, 'LBE', 4, 'ERG1', 0, -1),
    (32, 6, 20, NULL, 'TS1', 2, 'TRS', 4, 'ERG2', 0, -1),
    (33, 6, 30, 53, NULL, NULL, NULL, NULL, NULL, 2, -1),
    (34, 6, 40, NULL, NULL, NULL, 'AUF', 4, 'ERG3', 0, -1),
    (35, 6, 50, NULL, 'B..1', 2, 'BLE', 4, 'ERG4', 0, -1),
    (36, 6, 60, 31, NULL, NULL, NULL, NULL, NULL, 1, -1),
    (37, 7, 10, 7, NULL, NULL, 'LBE', 4, 'ERG1', 0, -1),
    (38, 7, 20, NULL, 'TS1', 2, 'TRS', 4, 'ERG2', 0, -1),
    (39, 7, 30, 53, NULL, NULL, NULL, NULL, NULL, 2, -1),
    (40, 7, 40, NULL, NULL, NULL, 'AUF', 4, 'ERG3', 0, -1),
    (41, 7, 50, NULL, 'B..1', 2, 'BLE', 4, 'ERG4', 0, -1),
    (42, 7, 60, 31, NULL, NULL, NULL, NULL, NULL, 1, -1),
    (43, 8, 10, 8, NULL, NULL, 'LBE', 4, 'ERG1', 0, -1),
    (44, 8, 20, NULL, 'TS1', 2, 'TRS', 4, 'ERG2', 0, -1),
    (45, 8, 30, 53, NULL, NULL, NULL, NULL, NULL, 2, -1),
    (46, 8, 40, NULL, NULL, NULL, 'AUF', 4, 'ERG3', 0, -1),
    (47, 8, 50, NULL, 'B..1', 2, 'BLE', 4, 'ERG4', 0, -1),
    (48, 8, 60, 31, NULL, NULL, NULL, NULL, NULL, 1, -1),
    (49, 9, 10, 9, NULL, NULL, 'LBE', 4, 'ERG1', 0, -1),
    (50, 9, 20, NULL, 'TS1', 2, 'TRS', 4, 'ERG2', 0, -1),
    (51, 9, 30, 53, NULL, NULL, NULL, NULL, NULL, 2, -1),
    (52, 9, 40, NULL, NULL, NULL, 'AUF', 4, 'ERG3', 0, -1),
    (53, 9, 50, NULL, 'B..1', 2, 'BLE', 4, 'ERG4', 0, -1),
    (54, 9, 60, 31, NULL, NULL, NULL, NULL, NULL, 1, -1),
    (55, 10, 10, 10, NULL, NULL, 'LBE', 4, 'ERG1', 0, -1),
    (56, 10, 20, NULL, 'TS1', 2, 'TRS', 4, 'ERG2', 0, -1),
    (57, 10, 30, 53, NULL, NULL, NULL, NULL, NULL, 2, -1),
    (58, 10, 40, NULL, NULL, NULL, 'AUF', 4, 'ERG3', 0, -1),
    (59, 10, 60, 31, NULL, NULL, NULL, NULL, NULL, 1, -1),
    (60, 11, 10, 11, NULL, NULL, 'LBE', 4, 'ERG1', 0, -1),
    (61, 11, 20, NULL, 'TS1', 2, 'TRS', 4, 'ERG2', 0, -1),
    (62, 11, 30, 53, NULL, NULL, NULL, NULL, NULL, 2, -1),
    (63, 11, 40, NULL, NULL, NULL, 'AUF', 4, 'ERG3', 0, -1),
    (64, 11, 60, 31, NULL, NULL, NULL, NULL, NULL, 1, -1),
    (65, 12, 10, NULL, 'KWNE3', 2, NULL, NULL, NULL, 1, -1),
    (66, 12, 20, NULL, 'GTP', 2, 'PGT', 4, 'ERG5', 0, -1),
    (67, 12, 30, NULL, 'GA1', 2, 'PGA', 4, 'ERG6', 0, -1),
    (68, 12, 40, 53, NULL, NULL, NULL, NULL, NULL, 2, -1),
    (69, 12, 50, NULL, NULL, NULL, 'AUF', 4, 'ERG3', 0, -1),
    (70, 13, 10, NULL, 'KWNE3', 2, NULL, NULL, NULL, 1, -1),
    (71, 13, 20, NULL, 'GTP', 2, 'PGT', 4, 'ERG5', 0, -1),
    (72, 13, 30, NULL, 'GA1', 2, 'PGA', 4, 'ERG6', 0, -1),
    (73, 13, 40, 53, NULL, NULL, NULL, NULL, NULL, 2, -1),
    (74, 13, 50, NULL, NULL, NULL, 'AUF', 4, 'ERG3', 0, -1),
    (75, 13, 60, 57, NULL, NULL, 'LBE', 4, 'ERG1', 0, -1);

-- Bill-of-materials definitions per series (its own combination position) and grid: line type
-- and grid row of every parts-list line number.
INSERT INTO TStuecklistenTypen (SLTID, SLTBez, SLTAktKZ) VALUES
    (1, 'Lichtbandeinheit', -1),
    (2, 'Tragschiene', -1),
    (3, 'Enddeckel', -1),
    (4, 'Aufhänger', -1),
    (5, 'Blindeinheiten', -1),
    (6, 'Netzeinspeisteil', -1),
    (7, 'Netzeinspeisteil1', -1),
    (8, 'Geräteträger', -1),
    (9, 'Geräteabdeckung', -1),
    (10, 'Reflektor', -1);

INSERT INTO TStuecklistenDefinitionKopf (SLDKID, LSKPID, GID, SLLfdNr, SLTID, SLDKBez, SLDKAktKZ) VALUES
    (1, 1, 61, 10, 1, 'Lichtbandeinheit', -1),
    (2, 1, 61, 20, 2, 'Tragschiene', -1),
    (3, 1, 61, 30, 3, 'Enddeckel', -1),
    (4, 1, 61, 40, 4, 'Aufhänger', -1),
    (5, 1, 61, 50, 5, 'Blindeinheiten', -1),
    (6, 1, 61, 60, 6, 'Netzeinspeisteil1', -1),
    (7, 2, 62, 10, 7, 'Netzeinspeisteil1', -1),
    (8, 2, 62, 20, 8, 'Geräteträger', -1),
    (9, 2, 62, 30, 9, 'Geräteabdeckung', -1),
    (10, 2, 62, 40, 3, 'Enddeckel', -1),
    (11, 2, 62, 50, 4, 'Aufhänger', -1),
    (12, 2, 62, 60, 10, 'Reflektor', -1),
    (13, 3, 63, 10, 1, 'Lichtbandeinheit', -1),
    (14, 3, 63, 20, 2, 'Tragschiene', -1),
    (15, 3, 63, 30, 3, 'Enddeckel', -1),
    (16, 3, 63, 40, 4, 'Aufhänger', -1),
    (17, 3, 63, 60, 6, 'Netzeinspeisteil1', -1);

INSERT INTO TStuecklistenDefinitionPos (SLDPID, SLDKID, SLDPLfdNr, SLDPAufbau, ArtID, SLFunktion1, SLDPAktKZ) VALUES
    (1, 1, 1, NULL, 0, NULL, -1),
    (2, 2, 2, NULL, 0, 'TS1', -1),
    (3, 3, 3, NULL, 0, NULL, -1),
    (4, 4, 4, NULL, 0, NULL, -1),
    (5, 5, 5, NULL, 0, 'B..1', -1),
    (6, 6, 6, NULL, 0, NULL, -1),
    (7, 7, 1, NULL, 0, 'KWNE3', -1),
    (8, 8, 2, NULL, 0, 'GTP', -1),
    (9, 9, 3, NULL, 0, 'GA1', -1),
    (10, 10, 4, NULL, 0, NULL, -1),
    (11, 11, 5, NULL, 0, NULL, -1),
    (12, 12, 6, NULL, 0, NULL, -1),
    (13, 13, 1, NULL, 0, NULL, -1),
    (14, 14, 2, NULL, 0, 'TS1', -1),
    (15, 15, 3, NULL, 0, NULL, -1),
    (16, 16, 4, NULL, 0, NULL, -1),
    (17, 17, 6, NULL, 0, NULL, -1);

-- The mask of the configurator in German: captions, button widths, grid columns and rows.
-- The field "kein" is the word for none shown in the reflector lists and stored in bands.
INSERT INTO TMasken (MaskID, MaskBez, MaskErfDatum, MaskErfZeit, MaskErfUser, MaskAktKZ) VALUES
    (6, 'Lichtband konfigurieren', '01.06.2024', '30.12.1899 09:00:00', 1, -1);

INSERT INTO TMaskenFelder (MFID, MaskID, MFNr, MFBez, MFErfDatum, MFErfZeit, MFErfUser, MFAktKZ) VALUES
    (601, 6, '001', 'Header01', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (602, 6, '002', 'LICHTBAND NR.', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (603, 6, '003', 'Gesamtpreis Lichtband', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (604, 6, '004', 'Preise', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (605, 6, '005', 'BRUTTO', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (606, 6, '006', 'EK', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (607, 6, '007', 'N30', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (608, 6, '008', 'N60', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (609, 6, '009', 'N100', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (610, 6, '010', 'N500', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (611, 6, '011', 'SK', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (612, 6, '012', 'Abschlag', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (613, 6, '013', 'Aufschlag', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (614, 6, '014', 'Bedeutung farbige Zellen', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (615, 6, '015', 'Lichtbandart', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (616, 6, '016', 'Verdrahtung', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (617, 6, '017', 'Schutzart', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (618, 6, '018', 'Wattage', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (619, 6, '019', 'Vorschaltgerät', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (620, 6, '020', 'Geräteträger2', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (621, 6, '021', 'Tragschiene (2)', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (622, 6, '022', 'Farbe Tragschiene', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (623, 6, '023', 'Befestigung', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (624, 6, '024', 'Enddeckel (2)', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (625, 6, '025', 'Farbe Enddeckel', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (626, 6, '026', 'Auswahl Reflektor', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (627, 6, '027', 'Auswahl Innenreflektor', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (628, 6, '028', 'Auswahl Raster', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (629, 6, '029', 'Blindeinheit', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (630, 6, '030', 'ohne Reflektor', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (631, 6, '031', 'Netzeinspeisteil2', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (632, 6, '032', 'Anzahl Lichtbänder', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (633, 6, '033', 'Länge Lichtbandeinheiten [m] (1)', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (634, 6, '034', 'Länge Lichtbandeinheiten [m] (2)', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (635, 6, '035', 'max. Länge Lichtband [m] (1)', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (636, 6, '036', 'max. Länge Lichtband [m] (2)', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (637, 6, '037', 'Einheiten', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (638, 6, '038', 'Anzahl Blindeinheiten', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (639, 6, '039', 'Tragschieneneinheiten (1)', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (640, 6, '040', 'Tragschieneneinheiten (2)', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (641, 6, '041', 'kein', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (642, 6, '042', 'Feld-Eingabe "Einheiten"', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (643, 6, '043', 'Feld-Eingabe "Anzahl Lichtbänder"', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (644, 6, '044', 'Button01', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (645, 6, '045', 'Button02', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (646, 6, '046', 'Button03', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (647, 6, '047', 'Button04', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (648, 6, '048', 'Button80', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (649, 6, '049', 'Button81', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (650, 6, '050', 'Bezeichnung', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (651, 6, '051', 'Art.-Nr.', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (652, 6, '052', 'Menge', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (653, 6, '053', 'Preis', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (654, 6, '054', 'Gesamt Preis', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (660, 6, '060', 'Lichtbandeinheit', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (661, 6, '061', 'Tragschiene', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (662, 6, '062', 'Enddeckel', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (663, 6, '063', 'Aufhänger', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (664, 6, '064', 'Blindeinheiten', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (665, 6, '065', 'Netzeinspeisteil1', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (666, 6, '066', 'Geräteträger', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (667, 6, '067', 'Geräteabdeckung', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (668, 6, '068', 'Reflektor', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (669, 6, '069', '[leer]', '01.06.2024', '30.12.1899 09:00:00', 1, -1);

INSERT INTO TMaskenFeldInhalt (MIID, MFID, SPID, MIFeldData, MIFeldGroesse, MIFeldFontCharset, MIFeldFontColor, MIFeldFontHeight, MIFeldFontName, MIFeldFontPitch, MIFeldFontSize, MIFeldFontStyle, MIErfDatum, MIErfZeit, MIErfUser, MIAktKZ) VALUES
    (601, 601, 1, 'Lichtband konfigurieren', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (602, 602, 1, 'Lichtband Nr.', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (603, 603, 1, 'Gesamtpreis Lichtband', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (604, 604, 1, 'Preise', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (605, 605, 1, 'Brutto', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (606, 606, 1, 'EK', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (607, 607, 1, 'N30', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (608, 608, 1, 'N60', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (609, 609, 1, 'N100', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (610, 610, 1, 'N500', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (611, 611, 1, 'SK', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (612, 612, 1, 'Abschlag %', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (613, 613, 1, 'Aufschlag %', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (614, 614, 1, 'Menge änderbar', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (615, 615, 1, 'Leuchtenserie', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (616, 616, 1, 'Verdrahtung', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (617, 617, 1, 'Schutzart', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (618, 618, 1, 'Bestückung', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (619, 619, 1, 'Vorschaltgerät', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (620, 620, 1, 'Geräteträger', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (621, 621, 1, 'Tragschiene', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (622, 622, 1, 'Farbe Tragschiene', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (623, 623, 1, 'Befestigung', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (624, 624, 1, 'Enddeckel', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (625, 625, 1, 'Farbe Enddeckel', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (626, 626, 1, 'Reflektor', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (627, 627, 1, 'Innenreflektor', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (628, 628, 1, 'Raster', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (629, 629, 1, 'Blindeinheit', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (630, 630, 1, 'ohne Reflektor', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (631, 631, 1, 'Netzeinspeisteil', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (632, 632, 1, 'Anzahl Lichtbänder', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (633, 633, 1, 'Länge Lichtband', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (634, 634, 1, '[m]', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (635, 635, 1, 'max. Länge', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (636, 636, 1, '[m]', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (637, 637, 1, 'Einheiten', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (638, 638, 1, 'Blindeinheiten', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (639, 639, 1, 'Tragschienen-', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (640, 640, 1, 'einheiten', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (641, 641, 1, 'kein', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (642, 642, 1, 'Bitte die Anzahl der Einheiten eingeben!', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (643, 643, 1, 'Bitte die Anzahl der Lichtbänder eingeben!', 0, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (644, 644, 1, '&Speichern', 110, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (645, 645, 1, '&Neues Lichtband', 120, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (646, 646, 1, 'Lichtband &löschen', 120, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (647, 647, 1, 'Neu &beginnen', 110, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (648, 648, 1, '&Hauptmenü', 110, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (649, 649, 1, '&zurück', 90, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (650, 650, 1, 'Bezeichnung', 300, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (651, 651, 1, 'Art.-Nr.', 130, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (652, 652, 1, 'Menge', 70, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (653, 653, 1, 'Preis', 80, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (654, 654, 1, 'Gesamt Preis', 90, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (660, 660, 1, 'Lichtbandeinheit', 130, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (661, 661, 1, 'Tragschiene', 130, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (662, 662, 1, 'Enddeckel', 130, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (663, 663, 1, 'Aufhänger', 130, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (664, 664, 1, 'Blindeinheiten', 130, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (665, 665, 1, 'Netzeinspeisteil', 130, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (666, 666, 1, 'Geräteträger', 130, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (667, 667, 1, 'Geräteabdeckung', 130, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (668, 668, 1, 'Reflektor', 130, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (669, 669, 1, '[leer]', 130, 'DEFAULT_CHARSET', 'clWindowText', -11, 'MS Sans Serif', 'fpDefault', 8, '0000', '01.06.2024', '30.12.1899 09:00:00', 1, -1);

-- Grid layouts of the mask: the same five columns in all four, the rows of each series'
-- bill of materials ("StringGrid1-1" has none: the fallback when no series is remembered).
-- A row stands for the parts-list line number SLLfdNr.
INSERT INTO TGrid (GID, GName, GErfDatum, GErfZeit, GErfUser, GAktKZ) VALUES
    (60, 'StringGrid1-1', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (61, 'StringGrid1-1500', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (62, 'StringGrid1-PRUX', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (63, 'StringGrid1-T26', '01.06.2024', '30.12.1899 09:00:00', 1, -1);

INSERT INTO TGridInhalt (GIID, GID, MaskID, GIRichtung, GILfdNr, MFID, SLLfdNr, GIEditierbar, GIAusrichtung, GIWert_nicht_unterschreiten, GIWert_ohne_Nachkomma, GIPruefe_Wert, GIShow_rules, GIPositionErmittelt_setzen, GIMinWertErmittelt, GIErfDatum, GIErfZeit, GIErfUser, GIAktKZ) VALUES
    (6001, 60, 6, 'X', 1, 650, NULL, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6002, 60, 6, 'X', 2, 651, NULL, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6003, 60, 6, 'X', 3, 652, NULL, -1, 'R', 0, -1, -1, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6004, 60, 6, 'X', 4, 653, NULL, 0, 'R', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6005, 60, 6, 'X', 5, 654, NULL, 0, 'R', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6101, 61, 6, 'X', 1, 650, NULL, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6102, 61, 6, 'X', 2, 651, NULL, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6103, 61, 6, 'X', 3, 652, NULL, -1, 'R', 0, -1, -1, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6104, 61, 6, 'X', 4, 653, NULL, 0, 'R', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6105, 61, 6, 'X', 5, 654, NULL, 0, 'R', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6106, 61, 6, 'Y', 6, 660, 10, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6107, 61, 6, 'Y', 7, 661, 20, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6108, 61, 6, 'Y', 8, 662, 30, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6109, 61, 6, 'Y', 9, 669, NULL, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6110, 61, 6, 'Y', 10, 663, 40, -1, 'L', -1, -1, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6111, 61, 6, 'Y', 11, 664, 50, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6112, 61, 6, 'Y', 12, 665, 60, -1, 'L', 0, -1, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6201, 62, 6, 'X', 1, 650, NULL, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6202, 62, 6, 'X', 2, 651, NULL, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6203, 62, 6, 'X', 3, 652, NULL, -1, 'R', 0, -1, -1, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6204, 62, 6, 'X', 4, 653, NULL, 0, 'R', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6205, 62, 6, 'X', 5, 654, NULL, 0, 'R', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6206, 62, 6, 'Y', 6, 665, 10, -1, 'L', 0, -1, -1, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6207, 62, 6, 'Y', 7, 666, 20, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6208, 62, 6, 'Y', 8, 667, 30, 0, 'L', 0, 0, 0, 1, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6209, 62, 6, 'Y', 9, 662, 40, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6210, 62, 6, 'Y', 10, 663, 50, -1, 'L', -1, -1, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6211, 62, 6, 'Y', 11, 668, 60, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6301, 63, 6, 'X', 1, 650, NULL, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6302, 63, 6, 'X', 2, 651, NULL, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6303, 63, 6, 'X', 3, 652, NULL, -1, 'R', 0, -1, -1, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6304, 63, 6, 'X', 4, 653, NULL, 0, 'R', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6305, 63, 6, 'X', 5, 654, NULL, 0, 'R', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6306, 63, 6, 'Y', 6, 660, 10, -1, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6307, 63, 6, 'Y', 7, 661, 20, -1, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6308, 63, 6, 'Y', 8, 662, 30, 0, 'L', 0, 0, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6309, 63, 6, 'Y', 9, 663, 40, -1, 'L', 0, -1, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6310, 63, 6, 'Y', 10, 665, 60, -1, 'L', 0, -1, 0, 0, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1);

-- Texts of the configurator beside those of 13_texts.sql: messages (line 1 is the caption),
-- and the end-cap colour and blind-unit lists of each series (TXTUmsetzung is the key).
INSERT INTO TTextTypen (TXTTypId, TXTTypBez, TXTTypErfDatum, TXTTypErfZeit, TXTTypErfUser, TXTTypAktKZ) VALUES
    (60, 'Anzahl Netzeinspeisteile berücksichtigen', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (61, 'Auswahl Reflektor  ->  ohne Reflektor', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (62, 'Blindeinheit erforderlich', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (63, 'Meldung "keine Nachkommawerte erlaubt"', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (64, 'Meldung "Eingabewert kleiner als aktueller"', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (65, 'Meldung "Eingabewert nicht kleiner 1"', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (66, 'Meldung "Eingabewert größer als Lichtbandlänge"', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (67, '+ Reflektor', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (68, 'Lichtband konfigurieren; VOMAR 1500; EnddeckelFarbListBox', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (69, 'Lichtband konfigurieren; VOMAR PRUX; EnddeckelFarbListBox', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (70, 'Lichtband konfigurieren; VOMAR T26; EnddeckelFarbListBox', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (71, 'Lichtband konfigurieren; VOMAR 1500; BlindeinheitListBox', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (72, 'Lichtband konfigurieren; VOMAR PRUX; BlindeinheitListBox', '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (73, 'Lichtband konfigurieren; VOMAR T26; BlindeinheitListBox', '01.06.2024', '30.12.1899 09:00:00', 1, -1);

INSERT INTO TText (TXTID, TXTTyp, TXTSprache, TXTLfdNr, TXTBez, TXTUmsetzung, TXTSortieren, TXTErfDatum, TXTErfZeit, TXTErfUser, TXTAktKZ) VALUES
    (600, 60, 1, 1, 'Hinweis', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (601, 60, 1, 2, 'Bitte die Anzahl der Netzeinspeisteile berücksichtigen!', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (602, 61, 1, 1, 'Hinweis', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (603, 61, 1, 2, 'Ohne Reflektor:', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (604, 61, 1, 3, 'Alle Einheiten werden ohne Reflektor geliefert.', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (605, 62, 1, 1, 'Hinweis', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (606, 62, 1, 2, '#&C=RED&#Eine Blindeinheit ist erforderlich!', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (607, 62, 1, 3, 'Das Lichtband ist länger als die maximale Länge.', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (608, 63, 1, 1, 'Hinweis', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (609, 63, 1, 2, 'Nachkommawerte sind nicht erlaubt!', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (610, 64, 1, 1, 'Hinweis', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (611, 64, 1, 2, 'Der Eingabewert ist kleiner als der ermittelte Wert!', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (612, 65, 1, 1, 'Hinweis', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (613, 65, 1, 2, 'Der Eingabewert darf nicht kleiner als 1 sein!', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (614, 66, 1, 1, 'Hinweis', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (615, 66, 1, 2, 'Der Eingabewert ist für die Lichtbandlänge zu groß!', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (616, 67, 1, 1, '+ Reflektor', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (617, 68, 1, 1, 'silber', 'SI', 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (618, 68, 1, 2, 'weiß', 'WS', 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (619, 69, 1, 1, 'silber', 'SI', 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (620, 70, 1, 1, 'weiß', 'WS', 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (621, 71, 1, 1, 'kein', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (622, 72, 1, 1, 'kein', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (623, 72, 1, 2, 'JA', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (624, 73, 1, 1, 'kein', NULL, 0, '01.06.2024', '30.12.1899 09:00:00', 1, -1);

-- Prices of the maker (customer 1) in euro; price types 1 IB, 2 EK, 3 I5, 4 I4, 5 I3. Prices
-- with four decimals give half-cent line totals on purpose. GAPX-STG has an I3 row without value.
INSERT INTO TPreis (PRSID, ArtID, KDID, PAID, PWID, PLID, PRSWert, PRSErfDatum, PRSErfZeit, PRSErfUser, PRSAktKZ) VALUES
    (1, 1, 1, 1, 1, NULL, 199.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (2, 1, 1, 2, 1, NULL, 99.5, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (3, 1, 1, 5, 1, NULL, 159.2, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (4, 2, 1, 1, 1, NULL, 229.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (5, 2, 1, 2, 1, NULL, 114.5, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (6, 2, 1, 5, 1, NULL, 183.2, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (7, 3, 1, 1, 1, NULL, 239.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (8, 3, 1, 2, 1, NULL, 119.5, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (9, 3, 1, 5, 1, NULL, 191.2, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (10, 4, 1, 1, 1, NULL, 248.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (11, 4, 1, 2, 1, NULL, 124.225, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (12, 4, 1, 5, 1, NULL, 198.415, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (13, 5, 1, 1, 1, NULL, 238.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (14, 5, 1, 2, 1, NULL, 119.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (15, 5, 1, 5, 1, NULL, 190.4, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (16, 6, 1, 1, 1, NULL, 312.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (17, 6, 1, 2, 1, NULL, 156.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (18, 6, 1, 5, 1, NULL, 249.6, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (19, 7, 1, 1, 1, NULL, 289.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (20, 7, 1, 2, 1, NULL, 144.5, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (21, 7, 1, 5, 1, NULL, 231.2, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (22, 8, 1, 1, 1, NULL, 259.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (23, 8, 1, 2, 1, NULL, 129.5, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (24, 8, 1, 5, 1, NULL, 207.2, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (25, 9, 1, 1, 1, NULL, 279.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (26, 9, 1, 2, 1, NULL, 139.5, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (27, 9, 1, 5, 1, NULL, 223.2, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (28, 10, 1, 1, 1, NULL, 149.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (29, 10, 1, 2, 1, NULL, 74.5, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (30, 10, 1, 5, 1, NULL, 119.2, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (31, 11, 1, 1, 1, NULL, 159.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (32, 11, 1, 2, 1, NULL, 79.5, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (33, 11, 1, 5, 1, NULL, 127.2, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (34, 20, 1, 1, 1, NULL, 4.2, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (35, 20, 1, 2, 1, NULL, 2.1125, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (36, 20, 1, 5, 1, NULL, 3.3625, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (37, 21, 1, 3, 1, NULL, 14.3, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (38, 30, 1, 1, 1, NULL, 24.9, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (39, 30, 1, 2, 1, NULL, 12.4533, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (40, 30, 1, 5, 1, NULL, 19.935, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (41, 31, 1, 1, 1, NULL, 27.9, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (42, 31, 1, 2, 1, NULL, 13.95, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (43, 31, 1, 5, 1, NULL, 22.32, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (44, 32, 1, 1, 1, NULL, 27.4, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (45, 32, 1, 2, 1, NULL, 13.7, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (46, 32, 1, 5, 1, NULL, 21.93, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (47, 40, 1, 1, 1, NULL, 58.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (48, 40, 1, 3, 1, NULL, 49.3, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (49, 41, 1, 1, 1, NULL, 58.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (50, 41, 1, 3, 1, NULL, 49.3, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (51, 50, 1, 1, 1, NULL, 42.5, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (52, 50, 1, 2, 1, NULL, 21.2917, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (53, 50, 1, 5, 1, NULL, 34.135, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (54, 51, 1, 1, 1, NULL, 39.9, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (55, 51, 1, 2, 1, NULL, 19.95, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (56, 51, 1, 5, 1, NULL, 31.92, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (57, 52, 1, 1, 1, NULL, 18.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (58, 52, 1, 2, 1, NULL, 9.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (59, 52, 1, 5, 1, NULL, 14.4, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (60, 53, 1, 1, 1, NULL, 6.8, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (61, 54, 1, 1, 1, NULL, 36.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (62, 54, 1, 2, 1, NULL, 18.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (63, 54, 1, 5, 1, NULL, 28.8, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (64, 55, 1, 1, 1, NULL, 31.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (65, 55, 1, 2, 1, NULL, 15.5, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (66, 55, 1, 5, 1, NULL, 24.8, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (67, 56, 1, 1, 1, NULL, 12.5, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (68, 56, 1, 5, 1, NULL, NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (69, 56, 1, 4, 1, NULL, 10.115, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (70, 57, 1, 1, 1, NULL, 22.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (71, 57, 1, 2, 1, NULL, 11.0, '01.06.2024', '30.12.1899 09:00:00', 1, -1),
    (72, 57, 1, 5, 1, NULL, 17.6, '01.06.2024', '30.12.1899 09:00:00', 1, -1);
