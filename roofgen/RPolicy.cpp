#include "roofgen/RPolicy.h"

CString CRPolicy::GetName() const
{
    CString str;
    str.LoadString(nGetNameID());
    return str;
}

CRPolicy* pCreatePolicy(CKapDoc* pDoc, int nType)
{
    switch (nType) {
    case 0: return new CRStandardPolicy(pDoc);
    case 1: return new CRStdCenterPolicy(pDoc);
    case 2: return new CRNorHip2Policy(pDoc);
    case 3: return new CRNorHip2bPolicy(pDoc);
    case 4: return new CRFullHeightPolicy(pDoc);
    default: return nullptr;
    }
}

bool bIsStagePolicy(int nType) { return nType == 1; }

bool bIsNorwegianPolicy(int nType) { return nType == 2 || nType == 3; }
