-- Demo formulas for the bill-of-materials quantities of the demo series.
--
-- Verb keys: 1 IF, 2 DO, 3 EL, 4 EN, 5 AN, 6 OR; operator keys: 1 =, 2 <, 3 >, 4 +, 5 -, 6 *,
-- 7 /, 8 MOVE. Operand type 2 names a band variable (LBL units, ABL blind units, LGT article
-- length, RLL blind unit with reflector, ANGTA power feeds, LVT rail length ...) or a register;
-- type 1 a register ("ERG3") or a literal, whose last six digits are decimals (4000000 is 4).
-- Formula names have at most five characters: a parts-list line keeps five.

-- The unit of the results, shared with the catalogue when it already has it.
INSERT INTO TMNGEHT (MNGEHT, MAktKZ)
SELECT 'Stück', -1 WHERE NOT EXISTS (SELECT 1 FROM TMNGEHT WHERE MNGEHT = 'Stück' AND MAktKZ = -1);

INSERT INTO TFormelKopf (FKID, FKBez, FKGrp, FKTxt, FKKB, MNGEHTID, FKAktKZ)
SELECT 1, 'BLIND', NULL, 'Blindeinheiten je Lichtband', 'Blindeinheiten', MIN(MNGEHTID), -1
FROM TMNGEHT WHERE MNGEHT = 'Stück' AND MAktKZ = -1;
INSERT INTO TFormelKopf (FKID, FKBez, FKGrp, FKTxt, FKKB, MNGEHTID, FKAktKZ)
SELECT 2, 'ABHNG', NULL, 'Abhänger: eine Einheit mehr', 'Abhänger', MIN(MNGEHTID), -1
FROM TMNGEHT WHERE MNGEHT = 'Stück' AND MAktKZ = -1;
INSERT INTO TFormelKopf (FKID, FKBez, FKGrp, FKTxt, FKKB, MNGEHTID, FKAktKZ)
SELECT 3, 'VERB', NULL, 'Verbinder zwischen Einheiten und Blindeinheiten', 'Verbinder', MIN(MNGEHTID), -1
FROM TMNGEHT WHERE MNGEHT = 'Stück' AND MAktKZ = -1;
INSERT INTO TFormelKopf (FKID, FKBez, FKGrp, FKTxt, FKKB, MNGEHTID, FKAktKZ)
SELECT 4, 'EINSP', NULL, 'Netzeinspeisungen (PRUX)', 'Einspeisung', MIN(MNGEHTID), -1
FROM TMNGEHT WHERE MNGEHT = 'Stück' AND MAktKZ = -1;
INSERT INTO TFormelKopf (FKID, FKBez, FKGrp, FKTxt, FKKB, MNGEHTID, FKAktKZ)
SELECT 5, 'TRAG', NULL, 'Tragschienen nach Länge', 'Tragschiene', MIN(MNGEHTID), -1
FROM TMNGEHT WHERE MNGEHT = 'Stück' AND MAktKZ = -1;
INSERT INTO TFormelKopf (FKID, FKBez, FKGrp, FKTxt, FKKB, MNGEHTID, FKAktKZ)
SELECT 6, 'REFL', NULL, 'Reflektoren der Blindeinheiten', 'Reflektor', MIN(MNGEHTID), -1
FROM TMNGEHT WHERE MNGEHT = 'Stück' AND MAktKZ = -1;

-- BLIND: more than 4 units take the blind units as they are, otherwise one more.
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (1, 10, 'mehr als 4 Einheiten', 1, 2, 'LBL', 3, 1, '4000000', NULL, 0, 0, NULL, -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (1, 20, 'Blindeinheiten', 2, 2, 'ABL', 8, 1, NULL, 'ERG1', 0, 0, NULL, -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (1, 30, NULL, 3, 0, NULL, NULL, 0, NULL, NULL, 0, 0, NULL, -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (1, 40, 'eine mehr', 2, 1, '1000000', 4, 2, 'ABL', 'ERG1', 0, 0, NULL, -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (1, 50, NULL, 4, 0, NULL, NULL, 0, NULL, NULL, 0, 0, NULL, -1);

-- ABHNG: units + 1.
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (2, 10, 'Einheiten + 1', 2, 2, 'LBL', 4, 1, '1000000', 'ERG2', 0, 0, NULL, -1);

-- VERB: units + blind units - 1, never below 0.
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (3, 10, 'alle Einheiten', 2, 2, 'LBL', 4, 2, 'ABL', 'ERG3', 0, 0, NULL, -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (3, 20, 'Stöße', 2, 1, 'ERG3', 5, 1, '1000000', 'ERG3', 2, 0, NULL, -1);

-- EINSP: the power feeds the band's KWNE3 line asks for (1 for PRUX without one, else 0).
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (4, 10, 'Einspeisungen', 2, 2, 'ANGTA', 8, 0, NULL, 'ERG4', 2, 0, NULL, -1);

-- TRAG: band length over the rail length (LVT for VOMAR, else 4500 mm), rounded up.
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (5, 10, 'Länge in mm', 2, 2, 'LBL', 6, 2, 'LGT', 'ERG5', 0, 0, NULL, -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (5, 20, 'variable Tragschiene', 1, 3, 'LVT', 3, 1, '0', NULL, 0, 0, NULL, -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (5, 30, 'Stück', 2, 1, 'ERG5', 7, 3, 'LVT', 'ERG6', 0, 0, '+', -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (5, 40, NULL, 3, 0, NULL, NULL, 0, NULL, NULL, 0, 0, NULL, -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (5, 50, 'Stück zu 4500 mm', 2, 1, 'ERG5', 7, 1, '4500000000', 'ERG6', 0, 0, '+', -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (5, 60, NULL, 4, 0, NULL, NULL, 0, NULL, NULL, 0, 0, NULL, -1);

-- REFL: a reflector per blind unit when the blind unit carries one or the article asks for it.
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (6, 10, 'Blindeinheit mit Reflektor', 1, 2, 'RLL', 1, 1, 'J', NULL, 0, 0, NULL, -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (6, 20, 'oder Artikel mit Reflektor', 6, 2, 'MOREF', 1, 1, 'JA', NULL, 0, 0, NULL, -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (6, 30, 'und Blindeinheiten da', 5, 2, 'AOREF', 3, 1, '0', NULL, 0, 0, NULL, -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (6, 40, 'je eine', 2, 2, 'AOREF', 8, 0, NULL, 'ERG7', 0, 0, NULL, -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (6, 50, NULL, 3, 0, NULL, NULL, 0, NULL, NULL, 0, 0, NULL, -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (6, 60, 'keine', 2, 1, '0', 8, 0, NULL, 'ERG7', 0, 0, NULL, -1);
INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ)
VALUES (6, 70, NULL, 4, 0, NULL, NULL, 0, NULL, NULL, 0, 0, NULL, -1);
