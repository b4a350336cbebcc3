#pragma once
// The postal address as the project, company and customer forms edit it (Edit6 to Edit11).
#include <QString>

namespace administration {

struct AddressEdits {
    QString strasse; // Edit6
    QString plz; // Edit7
    QString postfach; // Edit8
    QString pfplz; // Edit9
    QString land; // Edit10
    QString ort; // Edit11
};

} // namespace administration
