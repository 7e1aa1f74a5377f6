#include "app/KapDoc.h"

#include "core/RObAr.h"
#include "loads/RLoadArea.h"
#include "runtime/Profile.h"

void CKapDoc::vSetDesignCode(int nDesignCode)
{
    const bool bChanged = eDesignCode != nDesignCode;
    eDesignCode = short(nDesignCode);
    // The pages and generators that follow read the code file many times.
    bOpenProfileInCache(strGetCodeFile(), 1, FALSE);
    if (!bChanged)
        return;
    // Load cases are numbered per code: the old cases mean nothing under
    // the new one.
    CRObAr* pAreas = pGetLoadAreaAr();
    for (INT_PTR i = 0; i < pAreas->GetSize(); ++i)
        if (auto* pArea = dynamic_cast<CRLoadArea*>(pAreas->GetAt(i)))
            pArea->vResetLoadCases(this);
}

void CKapDoc::vSetCommonFlag(int nIndex, int nValue) { m_common.vSetFlag(nIndex, nValue); }
