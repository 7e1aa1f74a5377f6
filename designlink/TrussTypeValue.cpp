#include "designlink/TrussTypeValue.h"

#include "app/KapDoc.h"
#include "trussdata/RFormats.h"

namespace kvtrusstypevalue
{
constexpr double dNoSetting = 45.0;
constexpr double dNoDocument = 47.0;
constexpr int nLooseTimber = 5;
// The girder variant of the trusses may carry a value of its own.
constexpr int nOwnVariant = 4;
constexpr int nOwnVariantSetting = 153;
// The project real setting of each family 0 to 12; loose timber never
// reaches its entry, the catalogue answers for it.
constexpr int aFamilySetting[] = {10, 11, 12, 19, 26, 28, 69, 75, 76, 87, 95, 144, 161};
constexpr int nFamilyCount = (int)(sizeof(aFamilySetting) / sizeof(aFamilySetting[0]));
} // namespace kvtrusstypevalue

double dGetTrussTypeValue(CKapDoc* pDoc, int nFamily, int nVariant)
{
    using namespace kvtrusstypevalue;
    if (pDoc == nullptr)
        return dNoDocument;
    if (nFamily == nLooseTimber)
    {
        CRFormats* pFormats = pDoc->pGetFormats();
        if (pFormats == nullptr || nVariant < 0 || nVariant >= pFormats->nGetTimberEntryCount())
            return dNoSetting;
        return pFormats->dGetDouble(nVariant);
    }
    if (nFamily == 0 && nVariant == nOwnVariant && pDoc->dGetCommonReal(nOwnVariantSetting) != 0.0)
        return pDoc->dGetCommonReal(nOwnVariantSetting);
    if (nFamily < 0 || nFamily >= nFamilyCount)
        return dNoSetting;
    // The second beam variant shares the trusses' value.
    if (nFamily == 2 && nVariant == 2)
        return pDoc->dGetCommonReal(aFamilySetting[0]);
    return pDoc->dGetCommonReal(aFamilySetting[nFamily]);
}
