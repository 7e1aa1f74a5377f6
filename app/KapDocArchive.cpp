// The document's side of project archives.
#include "app/KapDoc.h"

void CKapDoc::vSetArchiveLink(const CString& strPath)
{
    bArchiveLinked = 1;
    strArchivePath = strPath;
}
