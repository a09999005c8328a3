/*
 * Makes the folder, restricts it to its owner and takes the work-folder lock. The destructor
 * releases the lock before QTemporaryDir removes the folder.
 */
#include "app/headless/ConversionFolder.h"

#include "core/files/Leftovers.h"

#include <QDir>
#include <QFile>

ConversionFolder::ConversionFolder()
    : m_dir(QDir::tempPath() + QLatin1Char('/') + QLatin1String(kelvox::kPdfFolderPrefix) + QStringLiteral("XXXXXX"))
{
    if (!m_dir.isValid())
        return;
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_lock = kelvox::LockWorkFolder(m_dir.path().toStdString());
}

ConversionFolder::~ConversionFolder()
{
    kelvox::UnlockWorkFolder(m_lock);
}
