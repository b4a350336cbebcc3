-- Demo rows of the core tables: the maker's own rows, a demo company, a few customers and
-- projects, user 1, the languages, the communication kinds, the price types, the currency and
-- every setting the programs read.
--
-- Keys are given explicitly so that the rows can refer to each other and settings can name
-- them. Stamps: date text, time on the zero date, user 1. Project dates are Jet day numbers
-- (45444 = 01.06.2024) because the project keeps its dates as Jet dates.

-- Users
INSERT INTO TBenutzer (BenutzerNr, Benutzer, Kennwort, BenutzerBeschreib, AdrNr, KomID, BBemerk,
                       BErfDatum, BErfZeit, BErfUser, BAktKZ)
VALUES (1, 'Admin', NULL, 'Administrator', NULL, NULL, NULL,
        '01.06.2024', '30.12.1899 09:00:00', 1, -1);

-- Languages: the language key is what the setting "Sprache" holds
INSERT INTO TSprachen (SPID, SPBez, SPAktKZ) VALUES (1, 'Deutsch', -1);
INSERT INTO TSprachen (SPID, SPBez, SPAktKZ) VALUES (2, 'English', -1);

-- Communication kinds, found by their names
INSERT INTO TKommunikationsarten (KomArtID, KomArt, KomArtErfDatum, KomArtErfZeit, KomArtErfUser, KomArtAktKZ)
VALUES (1, 'Telefon', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TKommunikationsarten (KomArtID, KomArt, KomArtErfDatum, KomArtErfZeit, KomArtErfUser, KomArtAktKZ)
VALUES (2, 'Fax', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TKommunikationsarten (KomArtID, KomArt, KomArtErfDatum, KomArtErfZeit, KomArtErfUser, KomArtAktKZ)
VALUES (3, 'e-Mail', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TKommunikationsarten (KomArtID, KomArt, KomArtErfDatum, KomArtErfZeit, KomArtErfUser, KomArtAktKZ)
VALUES (4, 'Internet', '01.06.2024', '30.12.1899 09:00:00', 1, -1);

-- Customer types
INSERT INTO TKundenTypen (KDTypID, KDTypBez, KDTypBem, KDTypErfDatum, KDTypErfZeit, KDTypErfUser, KDTypAktKZ)
VALUES (1, 'Projektkunden', NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TKundenTypen (KDTypID, KDTypBez, KDTypBem, KDTypErfDatum, KDTypErfZeit, KDTypErfUser, KDTypAktKZ)
VALUES (2, 'Hersteller', NULL, '01.06.2024', '30.12.1899 09:00:00', 1, -1);

-- Communication groups: 1 the maker's company, 2 the demo company, 3 and 4 customers
INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomErfDatum, KomErfZeit, KomErfUser, KomAktKZ)
VALUES (1, 1, 1, '+49 5171 4080-0', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomErfDatum, KomErfZeit, KomErfUser, KomAktKZ)
VALUES (1, 2, 2, '+49 5171 4080-99', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomErfDatum, KomErfZeit, KomErfUser, KomAktKZ)
VALUES (1, 3, 3, 'info@halvex-didirezu.example', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomErfDatum, KomErfZeit, KomErfUser, KomAktKZ)
VALUES (1, 4, 4, 'www.halvex-didirezu.example', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomErfDatum, KomErfZeit, KomErfUser, KomAktKZ)
VALUES (2, 1, 1, '+49 40 5550 120', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomErfDatum, KomErfZeit, KomErfUser, KomAktKZ)
VALUES (2, 2, 2, '+49 40 5550 129', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomErfDatum, KomErfZeit, KomErfUser, KomAktKZ)
VALUES (2, 3, 3, 'vertrieb@lichtwerk-nord.example', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomErfDatum, KomErfZeit, KomErfUser, KomAktKZ)
VALUES (3, 1, 1, '+353 1 555 0142', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomErfDatum, KomErfZeit, KomErfUser, KomAktKZ)
VALUES (3, 2, 3, 'p.oneil@oneil-electrical.example', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomErfDatum, KomErfZeit, KomErfUser, KomAktKZ)
VALUES (4, 1, 1, '+49 89 5550 377', '01.06.2024', '30.12.1899 09:00:00', 1, -1);

-- Customers. Row 1 is the maker's own customer: all prices are stored under it.
INSERT INTO TKunden (KDID, KDTyp, KDNr, KDName1, KDName2, KDName3, KDName4, KDStrasse, KDPLZ,
                     KDPostfach, KDPFPLZ, KDLand, KDOrt, KDBem, KomID,
                     KDErfDatum, KDErfZeit, KDErfUser, KDAktKZ)
VALUES (1, 2, NULL, 'Halvex Didirezu GmbH', 'Leuchtenwerk', NULL, NULL, 'Am Lichtbogen 7', '31582',
        NULL, NULL, 'Deutschland', 'Orlanfeld', NULL, NULL,
        '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TKunden (KDID, KDTyp, KDNr, KDName1, KDName2, KDName3, KDName4, KDStrasse, KDPLZ,
                     KDPostfach, KDPFPLZ, KDLand, KDOrt, KDBem, KomID,
                     KDErfDatum, KDErfZeit, KDErfUser, KDAktKZ)
VALUES (2, 1, NULL, 'O''Neil', 'Electrical Ltd.', 'z. Hd. Patrick O''Neil', NULL, '14 Harbour Road', 'D02 X285',
        NULL, NULL, 'Irland', 'Dublin', NULL, 3,
        '01.06.2024', '30.12.1899 09:15:00', 1, -1);
INSERT INTO TKunden (KDID, KDTyp, KDNr, KDName1, KDName2, KDName3, KDName4, KDStrasse, KDPLZ,
                     KDPostfach, KDPFPLZ, KDLand, KDOrt, KDBem, KomID,
                     KDErfDatum, KDErfZeit, KDErfUser, KDAktKZ)
VALUES (3, 1, NULL, 'Elektro Müller & Söhne KG', NULL, NULL, NULL, 'Isarstraße 12', '80469',
        NULL, NULL, 'Deutschland', 'München', NULL, 4,
        '01.06.2024', '30.12.1899 09:20:00', 1, -1);

INSERT INTO TKunden (KDID, KDTyp, KDNr, KDName1, KDName2, KDName3, KDName4, KDStrasse, KDPLZ,
                     KDPostfach, KDPFPLZ, KDLand, KDOrt, KDBem, KomID,
                     KDErfDatum, KDErfZeit, KDErfUser, KDAktKZ)
VALUES (4, 1, NULL, 'Ärztehaus am Markt GbR', NULL, NULL, NULL, 'Marktplatz 2', '50667',
        NULL, NULL, 'Deutschland', 'Köln', NULL, NULL,
        '01.06.2024', '30.12.1899 09:25:00', 1, -1);

-- Companies. Row 1 is the maker's own company (reference data, shown by the information box),
-- row 2 the demo company the setting "Default Firma" names, printed as sender.
INSERT INTO TFirma (FID, FNr, FName1, FName2, FName3, FName4, FStrasse, FPLZ, FPostfach, FPFPLZ,
                    FLand, FOrt, FBem, KomID, FErfDatum, FErfZeit, FErfUser, FAktKZ)
VALUES (1, NULL, 'Halvex Didirezu GmbH', 'Leuchtenwerk', NULL, NULL, 'Am Lichtbogen 7', '31582', NULL, NULL,
        'Deutschland', 'Orlanfeld', NULL, 1, '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TFirma (FID, FNr, FName1, FName2, FName3, FName4, FStrasse, FPLZ, FPostfach, FPFPLZ,
                    FLand, FOrt, FBem, KomID, FErfDatum, FErfZeit, FErfUser, FAktKZ)
VALUES (2, NULL, 'Lichtwerk Nord GmbH', 'Planung und Vertrieb', NULL, NULL, 'Kaiweg 3', '20457', NULL, NULL,
        'Deutschland', 'Hamburg', NULL, 2, '01.06.2024', '30.12.1899 09:05:00', 1, -1);

-- Projects (dates as Jet day numbers, 0.375 is 09:00 on the zero date)
INSERT INTO TProjekt (PID, PNr, PName1, PName2, PName3, PBearbeiter, PStrasse, PPLZ, PPostfach, PPFPLZ,
                      PLand, POrt, PDatum, PWVorDatum, PBemerk, KomID, FID, KDID, PLID,
                      PErfDatum, PErfZeit, PErfUser, PAktKZ)
VALUES (1, 'P-2024-001', 'Logistikhalle Nord', 'Halle 3', NULL, 'A. Berger', 'Speicherstraße 40', '20457', NULL, NULL,
        'Deutschland', 'Hamburg', 45444, 45458, 'Lichtbänder über den Regalgassen', NULL, 2, 3, NULL,
        45444, 0.375, 1, -1);
INSERT INTO TProjekt (PID, PNr, PName1, PName2, PName3, PBearbeiter, PStrasse, PPLZ, PPostfach, PPFPLZ,
                      PLand, POrt, PDatum, PWVorDatum, PBemerk, KomID, FID, KDID, PLID,
                      PErfDatum, PErfZeit, PErfUser, PAktKZ)
VALUES (2, 'P-2024-002', 'Bürogebäude Hafenkante', NULL, NULL, 'A. Berger', '14 Harbour Road', 'D02 X285', NULL, NULL,
        'Irland', 'Dublin', 45537, 45551, NULL, NULL, 2, 2, NULL,
        45537, 0.4375, 1, -1);

-- Price types with their fixed keys
INSERT INTO TPreisart (PAID, PABez, PABezAlt, PAAktKZ) VALUES (1, 'IB', 'Bruttopreis', -1);
INSERT INTO TPreisart (PAID, PABez, PABezAlt, PAAktKZ) VALUES (2, 'EK', 'Einkaufspreis', -1);
INSERT INTO TPreisart (PAID, PABez, PABezAlt, PAAktKZ) VALUES (3, 'I5', 'Preisstufe 5', -1);
INSERT INTO TPreisart (PAID, PABez, PABezAlt, PAAktKZ) VALUES (4, 'I4', 'Preisstufe 4', -1);
INSERT INTO TPreisart (PAID, PABez, PABezAlt, PAAktKZ) VALUES (5, 'I3', 'Preisstufe 3', -1);
INSERT INTO TPreisart (PAID, PABez, PABezAlt, PAAktKZ) VALUES (6, 'I2', 'Preisstufe 2', -1);
INSERT INTO TPreisart (PAID, PABez, PABezAlt, PAAktKZ) VALUES (7, 'I1', 'Preisstufe 1', -1);

-- Currency: key 1 is also what the configurator falls back to
INSERT INTO TPreisWaehrung (PWID, PWWaehrungBez, PWWaehrungBanken, PWWaehrungsZeichen, PWAktKZ)
VALUES (1, 'Euro', 'EUR', '€', -1);

-- Setting titles
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (1, 'Sprache', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (2, 'Logo für Druckausgaben', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (3, 'Version', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (4, 'Copyright', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (5, 'Default Firma', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (6, 'Rabatt', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (7, 'MWST', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (8, 'Rand oben', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (9, 'Rand links', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (10, 'Rand unten', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (11, 'Rand rechts', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (12, 'Anzahl Tage bis Wiedervorlage', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (13, 'aktuelle Preisart', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (14, 'Maximal mögliche Preisart', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (15, 'Standardwährung', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (16, 'Letzte Lichtbandserie', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (17, 'Lichtband', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (18, 'Default Blindeinheit', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinitionsArt (DAID, DATitel, DAErfDatum, DAErfZeit, DAErfUser, DAAktKZ) VALUES (19, 'Maximale Anzahl Felder in TLichtbandFelder', '01.06.2024', '30.12.1899 09:00:00', 1, -1);

-- Setting values, each under sequence number 1. Price types are named by PABez, the currency
-- by its bank code, the language and the company by their keys, the last series and the default
-- blind unit by the names of the demo catalogue (40_configurator.sql). The logo, which may be set
-- later, is stored as an empty text rather than Null: a Null value counts as a missing setting,
-- and a missing setting can never be saved by the forms.
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (1, 1, 1, '1', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (2, 2, 1, '', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (3, 3, 1, '3.99', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (4, 4, 1, '© 2024 Halvex Didirezu GmbH, Orlanfeld. Alle Rechte vorbehalten.', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (5, 5, 1, '2', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (6, 6, 1, '0', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (7, 7, 1, '19', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (8, 8, 1, '20', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (9, 9, 1, '10', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (10, 10, 1, '20', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (11, 11, 1, '10', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (12, 12, 1, '14', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (13, 13, 1, 'I3', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (14, 14, 1, 'I1', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (15, 15, 1, 'EUR', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (16, 16, 1, 'VOMAR 1500', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (17, 17, 1, 'Lichtband', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (18, 18, 1, 'BLE1500', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, DAktKZ) VALUES (19, 19, 1, '4', '01.06.2024', '30.12.1899 09:00:00', 1, -1);
