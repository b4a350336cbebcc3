#pragma once
// The catalogue article reader: one article with the names behind its keys and its customer
// article, read afresh on every call into the shared record VArtikel.
#include "core/base/database.h"

#include <QDateTime>
#include <QString>

// One catalogue article. Every key and dimension has a text twin (...Str), empty for 0.
struct TArtikelSet {
    int VArtID = 0;
    QString VArtIDStr; // up to 11
    QString VArtNr; // up to 30
    QString VArtName1; // up to 70
    QString VArtName2; // up to 70
    QString VArtName3; // up to 70
    // customer article
    int VAFID = 0;
    QString VAFIDStr; // up to 11
    int VAFVariantNr = 0;
    QString VAFVariantNrStr; // up to 11
    QString VAFNr; // up to 50
    QString VAFName1; // up to 70
    QString VAFName2; // up to 70
    QString VAFName3; // up to 70
    QString VAFEANNr; // up to 13
    // protection-class list title and list
    int VSALTID = 0;
    QString VSALTIDStr; // up to 11
    QString VSALTBez; // up to 50
    int VSALID = 0;
    QString VSALIDStr; // up to 11
    // wattage
    int VWatID = 0;
    QString VWatIDStr; // up to 11
    QString VWatBez; // up to 50
    QString VWatLMP; // up to 10
    QString VWatWatt; // up to 10
    // ballast
    int VVGID = 0;
    QString VVGIDStr; // up to 11
    QString VVGArtNrBez; // up to 30
    QString VVGBez; // up to 50
    QString VVGAuspraegBez; // up to 30
    // article type
    int VTypID = 0;
    QString VTypIDStr; // up to 11
    QString VTypNr; // up to 30
    QString VTypName1; // up to 50
    // combination head
    int VLSKKID = 0;
    QString VLSKKIDStr; // up to 11
    QString VLSKKBez; // up to 50
    QString VLSKKKurzBez; // up to 20
    // lamp
    int VLMID = 0;
    QString VLMIDStr; // up to 11
    QString VLMBez; // up to 50
    // colour
    int VFarbID = 0;
    QString VFarbIDStr; // up to 11
    QString VFarbName1; // up to 50
    QString VFarbName2; // up to 50
    // picture and its kind
    int VBildID = 0;
    QString VBildIDStr; // up to 11
    QString VBildBez; // up to 50
    QString VBildName; // up to 255
    int VBAID = 0;
    QString VBAIDStr; // up to 11
    QString VBABez; // up to 50
    QString VBAFileExt; // up to 10
    QString VBADataCode; // up to 50
    // dimensions in millimetres
    int VArtLaenge = 0;
    QString VArtLaengeStr; // up to 11
    int VArtBreite = 0;
    QString VArtBreiteStr; // up to 11
    int VArtHoehe = 0;
    QString VArtHoeheStr; // up to 11
    double VArtGew = 0;
    QString VArtGewStr; // up to 19, empty for 0
    // unit of quantity
    int VArtMngEhtID = 0;
    QString VArtMngEhtIDStr; // up to 11
    QString VMNGEHT; // up to 30
    QString VArtEANNr; // up to 13
    QString VArtStatus; // up to 2
    // validity
    QDateTime VArtGueltigAb;
    QString VArtGueltigAbStrYMD; // "YYYYMMDD"
    QString VArtGueltigAbStrDMY; // local short date
    QDateTime VArtGueltigBis;
    QString VArtGueltigBisStrYMD;
    QString VArtGueltigBisStrDMY;
    bool VArtAnzeigen = false;
    bool VArtKBEE = false;
    bool VArtAktKZ = false;
};

// The article last read; cleared at the start of every read.
inline TArtikelSet VArtikel;

// Every number 0, every text empty, the flags false, validity 30.12.1899 to 31.12.9999.
void Init_TArtikel(TArtikelSet& WArtikel);

// Fill VArtikel with the active article of that id (number). WAFID names one customer-article
// row directly (0: the maker's own row for the article), WAFVariantNr the variant (0: the
// plain article). Kurzinformation reads only the article row and the customer article.
// True when the article was found, also when it has no customer article.
bool Lese_ArtikelByID(core::Connection db, int WArtikelID, int WAFID, int WAFVariantNr, bool Kurzinformation);
bool Lese_ArtikelByID(int WArtikelID, int WAFID, int WAFVariantNr, bool Kurzinformation);
bool Lese_ArtikelByNr(core::Connection db, const QString& WArtikelNr, int WAFID, int WAFVariantNr, bool Kurzinformation);
bool Lese_ArtikelByNr(const QString& WArtikelNr, int WAFID, int WAFVariantNr, bool Kurzinformation);
