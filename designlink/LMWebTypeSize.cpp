/*
 * Prefers the depth listed for the web type; otherwise common setting 231 of the document answers.
 */
#include "designlink/LMWebTypeSize.h"

#include "app/KapDoc.h"
#include "platform/brelutils/LMWebTypes.h"

int nGetLMWebTypeSize(int nWebType, CKapDoc* pDoc)
{
    const auto& mapTypes = GetLMWebTypes();
    if (const auto it = mapTypes.find(nWebType); it != mapTypes.end())
        return it->second.nDepthInches;
    return pDoc != nullptr ? pDoc->pGetCommon()->nGetInt(231) : 0;
}
