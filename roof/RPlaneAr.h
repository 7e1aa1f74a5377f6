// The plane outlines of a project. The document keeps them in a plain
// object array that owns them; this is their stored list record.
#pragma once

#include "core/RObAr.h"

class CArchive;

class CRPlaneAr : public CRObAr
{
public:
    enum { KIND_AUTOMATIC = 36, KIND_MANUAL = 60 };

    CRPlaneAr() = default;
    ~CRPlaneAr() override;
    CRPlaneAr(const CRPlaneAr&) = delete;
    CRPlaneAr& operator=(const CRPlaneAr&) = delete;

    void Serialize(CArchive& ar) override { vSerializeList(*this, ar); }
    // Count, then per plane its kind and, for a manual plane, its record;
    // an unknown kind is passed over with nothing read for it.
    static void vSerializeList(CObArray& aPlanes, CArchive& ar);
};
