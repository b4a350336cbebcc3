#pragma once
// What the steps share beyond the template: the key columns of customers and companies, and the
// text columns of a project.
#include "transfer/target.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace transfer {

// The key columns of a customer and of a company, by their column tables: the number, the four
// name lines and the address.
const QStringList& customerKeyColumns();
const QStringList& companyKeyColumns();
// The text columns of a project by its column table: the number, the name lines, the person in
// charge and the address.
const QStringList& projectTextColumns();

// Adds to `c` a text clause for each usable key column of the row. `rowPrefix` is the alias
// the row reads the columns under, `targetPrefix` the alias of the looked-up table.
Criterion partyCriterion(const Query& row, const QStringList& keyColumns, const QString& rowPrefix,
                         const QString& targetPrefix, Criterion c = Criterion());

// The columns that find a customer article in the other file: its number, its three names and
// its EAN number, each after `prefix`.
QStringList customerArticleKeyColumns(const QString& prefix);

// Column names from literals.
QStringList names(std::initializer_list<const char*> list);
// The change-stamp columns of a table: prefix and ErfDatum, ErfZeit, ErfUser, AendDatum,
// AendZeit, AendUser, AktKZ; `stamp` names their places.
QStringList stampColumns(const QString& prefix);
namespace stamp {
enum : int { ErfDatum, ErfZeit, ErfUser, AendDatum, AendZeit, AendUser, AktKZ, Count };
}

// A key found in the target as the text a key column holds; Null stays Null.
Stored keyTextOf(const Stored& key);

} // namespace transfer
