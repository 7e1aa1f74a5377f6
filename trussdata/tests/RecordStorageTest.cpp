// The load and bracing records in the project file: their bytes at the
// current format and at the older formats that lack some of their values,
// and what reading an older file fills in.
#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RLiveLoad.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

template <class T> Bytes Store(T& record, short nFormat)
{
    CKapDoc doc;
    doc.m_nFormatVersion = nFormat;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        record.Serialize(ar);
    }
    Bytes bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

template <class T> void Load(T& record, Bytes bytes, short nFormat)
{
    CKapDoc doc;
    doc.m_nFormatVersion = nFormat;
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    record.Serialize(ar);
}

// The little-endian form the archive gives each value.
struct Writer
{
    Bytes bytes;
    Writer& i16(short n) { return raw(&n, 2); }
    Writer& i32(int n) { return raw(&n, 4); }
    Writer& u8(BYTE b) { return raw(&b, 1); }
    Writer& f64(double d) { return raw(&d, 8); }
    Writer& raw(const void* p, size_t n)
    {
        const BYTE* pb = static_cast<const BYTE*>(p);
        bytes.insert(bytes.end(), pb, pb + n);
        return *this;
    }
};

const double dSingleFactor = 1.2000000476837158;

TEST(RecordStorage, DeadLoadBytesByFormat)
{
    CRDeadLoad loads;
    loads.vRemoveAll();
    loads.vAddItem(0, 0, 750.0, 1.35);
    loads.vAddItem(2, 4, 650.0, 1.1);
    loads.m_bActive = 0;
    Writer current;
    current.i16(2).i16(0).i16(0).f64(750.0).f64(1.35).i16(2).i16(4).f64(650.0).f64(1.1).u8(0);
    EXPECT_EQ(Store(loads, 589), current.bytes);
    Writer old;
    old.i16(2).i16(0).i16(0).f64(750.0).i16(2).i16(4).f64(650.0).u8(0);
    EXPECT_EQ(Store(loads, 293), old.bytes);
    EXPECT_TRUE(Store(loads, 116).empty());

    CRDeadLoad back;
    Load(back, current.bytes, 589);
    // Two entries with a roof load: the louvred hip tile load is added.
    ASSERT_EQ(back.nGetCount(), 3);
    EXPECT_EQ(back.dGetFactor(0), 1.35);
    EXPECT_EQ(back.dGetLoad(2), 650.0);
    EXPECT_EQ(back.nGetItemKind(1), 4);
    EXPECT_EQ(back.m_bActive, 0);
    // Before factors were stored every load took the design program's default.
    Load(back, old.bytes, 293);
    EXPECT_EQ(back.dGetFactor(2), dSingleFactor);
    EXPECT_EQ(back.dGetLoad(3), 900.0);
}

TEST(RecordStorage, OldDeadLoadsGainTheLouvredHipTileLoad)
{
    struct Case
    {
        const char* pszName;
        short anLoadNos[3];
        bool bGains;
    } cases[] = {
        {"with a roof load", {0, 1, 2}, true},
        {"without a roof load", {1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        Writer w;
        w.i16(3);
        for (short n : c.anLoadNos)
            w.i16(n).i16(0).f64(100.0);
        w.u8(1);
        CRDeadLoad loads;
        Load(loads, w.bytes, 200);
        EXPECT_EQ(loads.nGetCount(), c.bGains ? 4 : 3) << c.pszName;
        if (c.bGains) {
            EXPECT_EQ(loads.nGetItemNo(3), 3);
            EXPECT_EQ(loads.nGetItemKind(3), 4);
            EXPECT_EQ(loads.dGetLoad(3), 900.0);
            EXPECT_EQ(loads.dGetFactor(3), dSingleFactor);
        }
    }
    // Before the active flag was stored the record keeps its own.
    Writer w120;
    w120.i16(1).i16(1).i16(0).f64(300.0);
    CRDeadLoad loads;
    loads.m_bActive = 0;
    Load(loads, w120.bytes, 120);
    EXPECT_EQ(loads.nGetCount(), 1);
    EXPECT_EQ(loads.m_bActive, 0);
}

TEST(RecordStorage, LiveLoadsOfGroupThreeOnlyFromTheirFormat)
{
    CRLiveLoad loads;
    loads.vSetLoad(1, 1500.0);
    loads.vSetActive(1, true);
    loads.vSetLoad(5, 800.0);
    loads.vSetFactor(6, 1.5);
    loads.m_bFormerActive = 1;

    Writer current;
    current.i16(6);
    for (int nCase = 1; nCase <= 6; ++nCase)
        current.i16(short((nCase + 1) / 2))
            .i16(short(2 - nCase % 2))
            .f64(loads.dGetLoad(nCase))
            .f64(loads.dGetFactor(nCase))
            .u8(loads.bIsActive(nCase) ? 1 : 0);
    EXPECT_EQ(Store(loads, 589), current.bytes);
    CRLiveLoad back;
    Load(back, current.bytes, 589);
    EXPECT_EQ(Store(back, 589), current.bytes);

    Writer old;
    old.i16(4);
    for (int nCase = 1; nCase <= 4; ++nCase)
        old.i16(short((nCase + 1) / 2)).i16(short(2 - nCase % 2)).f64(loads.dGetLoad(nCase)).f64(loads.dGetFactor(nCase));
    old.u8(1);
    EXPECT_EQ(Store(loads, 444), old.bytes);

    // Reading it back: the record-wide flag reaches every entry and the
    // loads of group 3 come back empty.
    Load(back, old.bytes, 444);
    ASSERT_EQ(back.nGetCount(), 6);
    EXPECT_EQ(back.dGetLoad(1), 1500.0);
    for (int nCase = 1; nCase <= 4; ++nCase)
        EXPECT_TRUE(back.bIsActive(nCase)) << nCase;
    for (int nCase : {5, 6}) {
        EXPECT_EQ(back.dGetLoad(nCase), 0.0);
        EXPECT_EQ(back.dGetFactor(nCase), 1.0);
        EXPECT_FALSE(back.bIsActive(nCase));
        EXPECT_EQ(back.nGetCaseAt(nCase - 1), nCase);
    }
    EXPECT_TRUE(Store(loads, 100).empty());
}

TEST(RecordStorage, BracingBytesByFormat)
{
    CRBracing bracing;
    bracing.vSetItemExtra(0, 2);
    Writer current;
    current.i16(5)
        .i16(0).i16(1).i16(1).i16(2).f64(400.0).i32(2)
        .i16(1).i16(2).i16(1).i16(0).f64(0.0).i32(0)
        .i16(2).i16(3).i16(2).i16(1).f64(0.0).i32(0)
        .i16(3).i16(4).i16(1).i16(3).f64(0.0).i32(0)
        .i16(4).i16(5).i16(1).i16(2).f64(500.0).i32(0)
        .u8(1);
    EXPECT_EQ(Store(bracing, 589), current.bytes);

    // Own values in a format before the wind brace: the last item stays out,
    // and nothing carries a covering yet.
    Writer old;
    old.i16(4)
        .i16(0).i16(1).i16(1).i16(2).f64(400.0)
        .i16(1).i16(2).i16(1).i16(0).f64(0.0)
        .i16(2).i16(3).i16(2).i16(1).f64(0.0)
        .i16(3).i16(4).i16(1).i16(3).f64(0.0)
        .u8(1);
    EXPECT_EQ(Store(bracing, 355), old.bytes);
    bracing.m_bOwnValues = 0;
    EXPECT_EQ(Store(bracing, 355).size(), old.bytes.size() + 4 * 2 + 8);

    CRBracing back;
    Load(back, current.bytes, 589);
    EXPECT_EQ(Store(back, 589), current.bytes);

    // A file before the horizontal roof bracing: it and the wind brace are added.
    Writer early;
    early.i16(1).i16(0).i16(1).i16(1).i16(2).f64(450.0).u8(0);
    Load(back, early.bytes, 169);
    ASSERT_EQ(back.nGetCount(), 3);
    EXPECT_EQ(back.nGetIdAt(1), 3);
    EXPECT_EQ(back.nGetIdAt(2), 5);
    EXPECT_EQ(back.dGetItemDouble(5), 500.0);
    EXPECT_EQ(back.dGetItemDouble(0), 450.0);
    EXPECT_EQ(back.m_bActive, 0);
}

} // namespace
