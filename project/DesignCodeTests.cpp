#include "project/DesignCodeTests.h"

#include "app/KapDoc.h"

namespace kvcode
{
int nResolveCode(int nDesignCode)
{
    if (nDesignCode != -2)
        return nDesignCode;
    const CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->eDesignCode : 0;
}
}

bool bIsUKCodeValue(int nDesignCode)
{
    switch (nDesignCode)
    {
    case 3: case 102: case 109: case 111: case 112: return true;
    default: return false;
    }
}

bool bIsUKCode(int nDesignCode) { return bIsUKCodeValue(kvcode::nResolveCode(nDesignCode)); }

bool bIsCodeFO(int nDesignCode)
{
    const int n = kvcode::nResolveCode(nDesignCode);
    return n == 102 || n == 111;
}

bool bIsCodeMP(int nDesignCode)
{
    const int n = kvcode::nResolveCode(nDesignCode);
    return n == 109 || n == 112;
}
