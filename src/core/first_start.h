#pragma once
// Before the main window opens: a data folder the settings do not name, or one that is missing
// or cannot be read, is told to the user, who chooses an existing data folder or begins with the
// sample data; the folder chosen is written into the user's settings file.
#include <QString>

#include <functional>

namespace core {

// What the start finds where the settings' DataPath points.
struct DataFolderCheck {
    enum class Finding {
        Present, // the data file is there and can be read: the start opens it (and says why not)
        NotSet,
        Missing, // no such folder
        NoDataFile, // the folder holds no Didirezu.MDB
        UnreadableFolder,
        UnreadableFile,
    };
    Finding finding = Finding::NotSet;
    QString path; // the folder, or the data file that cannot be read
    QString reason; // the system's words, for what cannot be read
};
DataFolderCheck checkDataFolder(const QString& folder);

// Where the sample data are made: vantiko/data in the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share).
QString sampleDataFolder();

// Makes the sample data in a folder that holds no data file; throws std::exception naming the
// reason. The program passes the data tool's builder.
using SampleDataMaker = std::function<void(const QString& folder)>;

// True when the settings name a data folder whose data file is there (the start goes on). Else
// tells why in the language the settings' "Language" names (German without one) and offers the
// choice until the user takes one, which is then written into the user's settings file (true), or
// ends (false; nothing written then). Never makes anything over an existing data file.
bool settleDataFolder(const SampleDataMaker& makeSampleData);

} // namespace core
