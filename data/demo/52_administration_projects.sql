-- More demo projects for the administration: one without a customer and without light bands,
-- and one deleted project, which the project list no longer shows.
INSERT INTO TProjekt (PID, PNr, PName1, PName2, PName3, PBearbeiter, PStrasse, PPLZ, PPostfach, PPFPLZ,
                      PLand, POrt, PDatum, PWVorDatum, PBemerk, KomID, FID, KDID, PLID,
                      PErfDatum, PErfZeit, PErfUser, PAktKZ)
VALUES (5, 'P-2024-004', 'Turnhalle Lindenweg', NULL, NULL, 'C. Yilmaz', 'Lindenweg 5', '30159', NULL, NULL,
        'Deutschland', 'Hannover', 45566, 45580, 'Ballwurfsichere Leuchten prüfen' || char(13) || char(10) || 'Deckenhöhe 7 m',
        NULL, 2, NULL, NULL, 45566, 0.5, 1, -1);
INSERT INTO TProjekt (PID, PNr, PName1, PName2, PName3, PBearbeiter, PStrasse, PPLZ, PPostfach, PPFPLZ,
                      PLand, POrt, PDatum, PWVorDatum, PBemerk, KomID, FID, KDID, PLID,
                      PErfDatum, PErfZeit, PErfUser, PAendDatum, PAendZeit, PAendUser, PAktKZ)
VALUES (4, 'P-2023-017', 'Altes Lager West', NULL, NULL, 'A. Berger', 'Industriestraße 9', '50667', NULL, NULL,
        'Deutschland', 'Köln', 45100, 45114, NULL, NULL, 2, 4, NULL, 45100, 0.375, 1, 45400, 0.625, 1, 0);
