#pragma once
// The maker's own rows (customer, company) are found by these name and town prefixes; the
// information box shows the picture of this name.
#include <QString>

inline const QString kMakerName = QStringLiteral("Halvex Didirezu");
inline const QString kMakerTown = QStringLiteral("Orlanfeld");
inline const QString kMakerPicture = QStringLiteral("Halvex Orlanfeld");
