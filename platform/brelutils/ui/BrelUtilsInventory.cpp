/*
 * Turns the XML inventory file into records: the whole file is read into memory, then walked as a
 * stream of elements, and each Item found becomes one record. The small helpers above the reader
 * look up attributes regardless of case and fall back to empty, 0 or false.
 */
#include "platform/brelutils/ui/BrelUtilsInventory.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <cstdlib>

namespace
{
// Gives the first attribute whose name matches, or a null string, which the number and flag
// readers below turn into 0 and false.
QString strAttribute(const QXmlStreamAttributes& attributes, const char* pszName)
{
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name().compare(QLatin1String(pszName), Qt::CaseInsensitive) == 0)
            return a.value().toString();
    return QString();
}

CString csFromQt(const QString& str) { return KvFromUtf8(str.toUtf8().toStdString()); }

double dNumber(const QXmlStreamAttributes& attributes, const char* pszName)
{
    // Sizes are written with a decimal point whatever the user's locale.
    return std::strtod(strAttribute(attributes, pszName).trimmed().toLatin1().constData(), nullptr);
}

// Accepts "true" in any case or a non-zero whole number; "yes" converts to 0 and reads as false.
bool bFlag(const QXmlStreamAttributes& attributes, const char* pszName)
{
    const QString str = strAttribute(attributes, pszName).trimmed();
    return str.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || str.toInt() != 0;
}

bool bReadAll(const CString& strPath, QByteArray& data)
{
    CFile file;
    CFileException error;
    // Other programs may keep the file open, even for writing, while it is read.
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyNone, &error))
        return false;
    try
    {
        const ULONGLONG nLength = file.GetLength();
        data.resize(qsizetype(nLength));
        UINT nRead = nLength == 0 ? 0 : file.Read(data.data(), UINT(nLength));
        // The buffer is cut to the bytes really read, so no unread tail reaches the XML parser.
        data.resize(qsizetype(nRead));
        file.Close();
    }
    catch (CException* e)
    {
        // A caught framework exception has to be released through its own Delete.
        e->Delete();
        return false;
    }
    return true;
}
} // namespace

int GetInventoryCollection(const CString& strPath, CInventoryRecordList& records)
{
    QByteArray data;
    if (strPath.IsEmpty() || !bReadAll(strPath, data))
        return 0;
    QXmlStreamReader reader(data);
    int nRead = 0;
    while (!reader.atEnd())
    {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name().compare(QLatin1String("Item"), Qt::CaseInsensitive) != 0)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        records.emplace_back(csFromQt(strAttribute(a, "Guid").trimmed()), csFromQt(strAttribute(a, "Name")),
                             dNumber(a, "Width"), dNumber(a, "Length"), dNumber(a, "Depth"), bFlag(a, "Listed"),
                             short(strAttribute(a, "Category").trimmed().toInt()));
        ++nRead;
    }
    // The loop also ends at a parse error, so only this check tells a complete file from a broken
    // one.
    return reader.hasError() ? -1 : nRead;
}
