#include "printing/DesignProjectFile.h"

#include "app/KapDoc.h"
#include "printing/PathHelpers.h"

CString strGetDesignProjectFile(const CKapDoc* pDoc)
{
    return pDoc != nullptr ? strCombinePath(pDoc->strGetDesignFolder(), "general.zqi") : CString();
}
