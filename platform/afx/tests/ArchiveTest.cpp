/*
 * Pins the bytes an archive stores and how it answers data that is cut short, nested too deep or
 * at odds with the program's classes. The format tests write through Store, compare with bytes put
 * together by hand, and read them back through Load. Reads that must fail run inside ArchiveCause,
 * which turns the thrown exception into a number. Classes and objects of one archive share a
 * sequence of indexes starting at 1, and the expected tags follow from the order of the writes.
 * Objects a load returns belong to the test, which deletes them once; a box deletes its own items.
 */
#include "platform/afx/AfxArchive.h"

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv_archivetest {

typedef std::vector<BYTE> Bytes;

// Takes the left side by value, so a chain of temporaries grows one vector, while a named left
// operand is copied and stays as it was.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The bytes alone, with neither a length in front nor a zero behind; a test that needs a prefix
// adds it by hand.
Bytes Text(const std::string& str)
{
    return Bytes(str.begin(), str.end());
}

Bytes Repeat(BYTE by, size_t n)
{
    return Bytes(n, by);
}

// What an archive stores, as bytes.
Bytes Store(const std::function<void(CArchive&)>& fnWrite)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        fnWrite(ar);
        // Closing writes out what the archive still holds in its buffer; the length taken below
        // would miss it otherwise.
        ar.Close();
    }
    Bytes bytes((size_t)file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// Reads the bytes back through a loading archive.
void Load(const Bytes& bytes, const std::function<void(CArchive&)>& fnRead)
{
    // The memory file works on this copy, so the caller's bytes stay as they are. Declared first,
    // it outlives the file and the archive, also when fnRead throws.
    Bytes copy = bytes;
    CMemFile file(copy.data(), (UINT)copy.size());
    CArchive ar(&file, CArchive::load);
    fnRead(ar);
}

// The cause of the CArchiveException the call threw, or -1.
int ArchiveCause(const std::function<void()>& fn)
{
    // Exceptions arrive as pointers, so the one caught is freed with Delete, after its cause has
    // been copied out. The archive's type is caught before CException because the first handler
    // that fits wins.
    try {
        fn();
    } catch (CArchiveException* e) {
        int nCause = e->m_cause;
        e->Delete();
        return nCause;
    } catch (CException* e) {
        // -2 keeps another kind of exception apart from -1, which stands for a call that threw
        // nothing.
        e->Delete();
        return -2;
    }
    return -1;
}

// Test classes: one fixed schema, one versionable, and a container whose
// children are stored inside it.
class CArchItem : public CObject
{
    DECLARE_SERIAL(CArchItem)
public:
    CArchItem() = default;
    explicit CArchItem(LONG n) : m_n(n) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_n;
        } else {
            ar >> m_n;
            // Taken while loading, so a test can see that the archive's document was already set
            // when the object was read.
            m_pDocumentSeen = ar.m_pDocument;
        }
    }
    LONG m_n = 0;
    CDocument* m_pDocumentSeen = nullptr;
};
// Schema 1 without the versionable flag: a record that carries another number is refused with
// badSchema.
IMPLEMENT_SERIAL(CArchItem, CObject, 1)

class CArchVersioned : public CObject
{
    DECLARE_SERIAL(CArchVersioned)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_w;
        } else {
            // Asked for once and kept, because the archive gives the number to an object a single
            // time; after that it answers (UINT)-1.
            m_nSchemaSeen = ar.GetObjectSchema();
            // A record of schema 1 has no word behind it. Reading one would run into the next
            // record or the end of the data, so m_w keeps its 0.
            if (m_nSchemaSeen >= 2)
                ar >> m_w;
        }
    }
    WORD m_w = 0;
    UINT m_nSchemaSeen = 0;
};
// New records carry schema 2, while the flag lets records of schema 1 reach Serialize too. The
// flag itself is not stored: the bytes are 02 00.
IMPLEMENT_SERIAL(CArchVersioned, CObject, VERSIONABLE_SCHEMA | 2)

class CArchBox : public CObject
{
    DECLARE_SERIAL(CArchBox)
public:
    // Deletes the items, so a test must not delete an item of a living box or put one item into a
    // box twice. A box may hold itself; skipping that entry keeps the destructor from running
    // again on the same object.
    ~CArchBox() override
    {
        for (INT_PTR i = 0; i < m_items.GetSize(); i++)
            if (m_items[i] != this)
                delete m_items[i];
    }
    void Serialize(CArchive& ar) override { m_items.Serialize(ar); }
    CObArray m_items;
};
IMPLEMENT_SERIAL(CArchBox, CObject, 1)

// Not serial: it may not be written.
class CArchPlain : public CObject
{
    // Has a runtime class but no schema, so storing one throws and a record naming it gives
    // badClass.
    DECLARE_DYNCREATE(CArchPlain)
};
IMPLEMENT_DYNCREATE(CArchPlain, CObject)

const Bytes kItemClass = Bytes{0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00} + Text("CArchItem");

// Lowest byte first, whatever the machine: Long(-2) is FE FF FF FF.
Bytes Long(LONG n)
{
    return Bytes{(BYTE)n, (BYTE)(n >> 8), (BYTE)(n >> 16), (BYTE)(n >> 24)};
}

// The prefix grows with the length. Up to 254 it is one byte; from 255 an FF is followed by two
// bytes, and from 65534 on FF FF FF is followed by four. So 65533 gives FF FD FF, and 70000, which
// is 0x11170, gives FF FF FF 70 11 01 00. FFFE is not used as a two-byte length because FF FE FF
// opens a wide text.
TEST(Archive, TextLengthPrefixes)
{
    struct Case
    {
        int nLength;
        Bytes prefix;
    };
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {256, {0xFF, 0x00, 0x01}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        CString str('x', c.nLength);
        if (c.nLength == 0)
            str.Empty();
        Bytes bytes = Store([&](CArchive& ar) { ar << str; });
        EXPECT_EQ(bytes, c.prefix + Repeat('x', (size_t)c.nLength)) << c.nLength;
        // Starts with text in it, so that the case of length 0 fails if the read leaves the string
        // alone.
        CString strBack = "not read";
        Load(bytes, [&](CArchive& ar) { ar >> strBack; });
        EXPECT_EQ(strBack.GetLength(), c.nLength);
        EXPECT_TRUE(strBack == str) << c.nLength;
    }
}

TEST(Archive, TextsKeepEveryByte)
{
    // The length 5 is given because counting up to the first zero would stop after the a.
    CString str("a\0b\xE4\x80", 5);
    // A null pointer is stored like an empty text, as the single byte 00.
    Bytes bytes = Store([&](CArchive& ar) { ar << str << "plain" << (LPCTSTR)NULL; });
    EXPECT_EQ(bytes, (Bytes{0x05, 'a', 0x00, 'b', 0xE4, 0x80} + Bytes{0x05} + Text("plain") + Bytes{0x00}));
    CString a, b, c;
    Load(bytes, [&](CArchive& ar) { ar >> a >> b >> c; });
    EXPECT_EQ(a.GetLength(), 5);
    EXPECT_TRUE(a == str);
    EXPECT_STREQ(b, "plain");
    EXPECT_TRUE(c.IsEmpty());
}

// FF FE FF marks a text of 16-bit characters, and a length in characters follows. They are
// converted on reading: 20AC becomes 80, and 4E00, which the code page lacks, becomes a question
// mark.
TEST(Archive, WideTextsAreReadInTheCodePage)
{
    struct Case
    {
        const char* pszName;
        Bytes bytes;
        CString strExpected;
    };
    // 300 characters of two bytes each. The length no longer fits one byte and is written FF 2C
    // 01, since 0x012C is 300.
    Bytes wide300;
    for (int i = 0; i < 300; i++)
        wide300 = wide300 + Bytes{0xFC, 0x00}; // 'ü'
    const Case cases[] = {
        {"short", Bytes{0xFF, 0xFE, 0xFF, 0x04, 'A', 0, 0xE4, 0, 0xAC, 0x20, 0x00, 0x4E}, CString("A\xE4\x80?")},
        {"empty", Bytes{0xFF, 0xFE, 0xFF, 0x00}, CString()},
        {"16-bit length", Bytes{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01} + wide300, CString('\xFC', 300)},
    };
    for (const Case& c : cases) {
        CString str = "not read";
        // The text z behind the wide one shows that the read stopped exactly at its end; a length
        // taken as bytes instead of characters would miss it.
        Load(c.bytes + Bytes{0x01, 'z'}, [&](CArchive& ar) {
            CString strAfter;
            ar >> str >> strAfter;
            EXPECT_STREQ(strAfter, "z") << c.pszName;
        });
        EXPECT_TRUE(str == c.strExpected) << c.pszName << ": " << str.GetString();
    }
}

// Numbers and texts read through buffers of several sizes, starting at each
// of eight places, so that every value lies whole in the buffer at some runs
// and across its edge at others; each text is read into a string that held
// a longer text or a shorter one before.
TEST(Archive, ValuesAcrossTheBufferEdgeAndTextsIntoStringsThatHeldText)
{
    // 254 and 255 lie on the two sides of the one-byte prefix, 65534 and 65535 take the four-byte
    // one, and 70000 is far longer than the buffers used below.
    const int aLengths[] = {0, 1, 7, 254, 255, 300, 65534, 65535, 70000};
    std::vector<CString> texts;
    for (int n : aLengths) {
        CString str;
        // The letter depends on the place and on the length, so a text shifted by a byte compares
        // unequal. For n = 7 it starts with h and o.
        for (int i = 0; i < n; i++)
            str.AppendChar((char)('a' + (i * 7 + n) % 26));
        texts.push_back(str);
    }
    // Numbers stand on both sides of a text, so a text read too long or too short also spoils the
    // values after it.
    const Bytes bytes = Store([&](CArchive& ar) {
        for (size_t i = 0; i < texts.size(); i++)
            ar << (BYTE)i << (WORD)(0x1234 + i) << texts[i] << (DWORD)(0x89ABCDEFu - i) << (double)i / 3.0
               << (LONGLONG)(-1 - (LONGLONG)i);
    });
    // The longer string exceeds even the 70000 characters; the shorter has 8. Even entries are
    // read into the longer one, odd entries into the shorter, so the text of length 1 also lands
    // in a string longer than itself.
    const CString strLonger('#', 80000), strShorter("was here");
    for (int nBufSize : {128, 129, 131, 1000, 4096}) {
        // The widest numbers here have 8 bytes, so leads of 0 to 7 bytes put the buffer's edge at
        // different places inside them.
        for (size_t nLead = 0; nLead < 8; nLead++) {
            Bytes copy = Repeat(0xAB, nLead) + bytes;
            CMemFile file(copy.data(), (UINT)copy.size());
            {
                CArchive arSized(&file, CArchive::load, nBufSize);
                for (size_t i = 0; i < nLead; i++) {
                    BYTE by = 0;
                    arSized >> by;
                    ASSERT_EQ(by, 0xAB);
                }
                for (size_t i = 0; i < texts.size(); i++) {
                    BYTE by = 0;
                    WORD w = 0;
                    DWORD dw = 0;
                    double d = 0.0;
                    LONGLONG ll = 0;
                    CString str = i % 2 == 0 ? strLonger : strShorter;
                    // The types must match the stored ones in the same order: the data carries no
                    // marks by which a wrong width could be noticed.
                    arSized >> by >> w >> str >> dw >> d >> ll;
                    SCOPED_TRACE(testing::Message() << nBufSize << "/" << nLead << "/" << i);
                    ASSERT_EQ(by, (BYTE)i);
                    ASSERT_EQ(w, (WORD)(0x1234 + i));
                    ASSERT_EQ(str.GetLength(), texts[i].GetLength());
                    ASSERT_TRUE(str == texts[i]);
                    // The texts contain no zero byte, so strlen gives the length just when the
                    // terminator stands directly behind the last character, even where the string
                    // held 80000 before.
                    ASSERT_EQ(std::strlen(str), (size_t)texts[i].GetLength());
                    // An empty text holds no block of its own.
                    if (texts[i].IsEmpty())
                        ASSERT_EQ(str.GetAllocLength(), 0);
                    ASSERT_EQ(dw, (DWORD)(0x89ABCDEFu - i));
                    ASSERT_EQ(d, (double)i / 3.0);
                    ASSERT_EQ(ll, -1 - (LONGLONG)i);
                }
                // The records used up the data to the last byte, so one byte more has to fail.
                EXPECT_EQ(ArchiveCause([&] { BYTE by; arSized >> by; }), CArchiveException::endOfFile);
            }
        }
    }
}

// A text the data ends inside leaves the string it was read into as it was.
TEST(Archive, ATextCutOffLeavesTheStringAsItWas)
{
    // A length of 5 with two bytes behind it, a length of 300 with one, and a wide text of two
    // characters, four bytes, with two.
    const Bytes cases[] = {
        {0x05, 'a', 'b'},
        {0xFF, 0x2C, 0x01, 'a'},
        {0xFF, 0xFE, 0xFF, 0x02, 'a', 0},
    };
    for (const Bytes& bytes : cases) {
        for (int nBufSize : {128, 4096}) {
            CString str = "held before";
            Bytes copy = bytes;
            CMemFile file(copy.data(), (UINT)copy.size());
            CArchive ar(&file, CArchive::load, nBufSize);
            EXPECT_EQ(ArchiveCause([&] { ar >> str; }), CArchiveException::endOfFile);
            EXPECT_STREQ(str, "held before");
        }
    }
}

// A count below 0xFFFF takes two bytes. FF FF is the escape for a four-byte count behind it, so
// 0xFFFF itself already needs six: FF FF FF FF 00 00.
TEST(Archive, CountsAroundTheEscape)
{
    struct Case
    {
        DWORD_PTR nCount;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.nCount); }), c.bytes) << c.nCount;
        // A count stands before its elements, each at least a byte: one
        // byte per element follows here, up to 64 K of them.
        if (c.nCount > 0x10000)
            continue;
        Bytes stored = c.bytes;
        // ReadCount refuses a count that the remaining bytes cannot hold, so 0xFFFE needs 65534
        // filler bytes behind it before it reads back.
        stored.resize(stored.size() + (size_t)std::min<DWORD_PTR>(c.nCount, 0x10000));
        DWORD_PTR nBack = 1;
        Load(stored, [&](CArchive& ar) { nBack = ar.ReadCount(); });
        EXPECT_EQ(nBack, c.nCount);
    }
    // More elements than the bytes left can hold come from a damaged file,
    // whether those bytes all lie in the archive's buffer or run past it.
    EXPECT_EQ(ArchiveCause([] { Load({0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12, 0x00}, [](CArchive& ar) { ar.ReadCount(); }); }),
              CArchiveException::endOfFile);
    // The boundary itself: a count of 3 with two bytes behind it is refused, and the third byte
    // added below makes it readable.
    for (DWORD nCount : {3u, 0x8000u}) {
        Bytes stored = {(BYTE)(nCount & 0xFF), (BYTE)(nCount >> 8)};
        stored.resize(stored.size() + nCount - 1);
        EXPECT_EQ(ArchiveCause([&] { Load(stored, [](CArchive& ar) { ar.ReadCount(); }); }), CArchiveException::endOfFile)
            << nCount;
        stored.push_back(0);
        DWORD_PTR nBack = 0;
        Load(stored, [&](CArchive& ar) { nBack = ar.ReadCount(); });
        EXPECT_EQ(nBack, nCount);
    }
}

// 0xFFFE elements get the two-byte count and 0xFFFF the six-byte form, so the stored sizes are
// 65536 and 65541 bytes.
TEST(Archive, ArraysOfCountsAroundTheEscape)
{
    for (INT_PTR nSize : {(INT_PTR)0xFFFE, (INT_PTR)0xFFFF}) {
        CByteArray a;
        a.SetSize(nSize);
        // Marks the last element, so that a loss or shift at the far end shows, which the size
        // alone would not tell.
        a[nSize - 1] = 0x5A;
        Bytes bytes = Store([&](CArchive& ar) { a.Serialize(ar); });
        Bytes head = nSize < 0xFFFF ? Bytes{0xFE, 0xFF} : Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00};
        ASSERT_EQ(bytes.size(), head.size() + (size_t)nSize);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + (long)head.size()), head);
        CByteArray b;
        Load(bytes, [&](CArchive& ar) { b.Serialize(ar); });
        EXPECT_EQ(b.GetSize(), nSize);
        EXPECT_EQ(b[nSize - 1], 0x5A);
    }
}

TEST(Archive, NumbersAreLittleEndianInTheirWidth)
{
    Bytes bytes = Store([](CArchive& ar) {
        ar << (BYTE)0x81 << (WORD)0x1234 << (short)-2 << (LONG)-2 << (DWORD)0xA1B2C3D4 << 7 << 8u << 'c'
           << true << 1.0 << 1.5f << (LONGLONG)-1 << (ULONGLONG)0x0102030405060708ULL;
    });
    // FE FF is the short -2 and FE FF FF FF the LONG -2. The int and the unsigned take four bytes
    // like a LONG, char and bool one each; 1.0 is 3FF0000000000000 and 1.5f is 3FC00000, lowest
    // byte first.
    Bytes expected = Bytes{0x81, 0x34, 0x12, 0xFE, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xD4, 0xC3, 0xB2, 0xA1}
                   + Long(7) + Long(8) + Bytes{'c', 0x01}
                   + Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F} + Bytes{0, 0, 0xC0, 0x3F}
                   + Repeat(0xFF, 8) + Bytes{8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(bytes, expected);

    BYTE by;
    WORD w;
    short sh;
    LONG l;
    DWORD dw;
    int i;
    unsigned u;
    char ch;
    bool b;
    double d;
    float f;
    LONGLONG ll;
    ULONGLONG ull;
    Load(bytes, [&](CArchive& ar) { ar >> by >> w >> sh >> l >> dw >> i >> u >> ch >> b >> d >> f >> ll >> ull; });
    EXPECT_EQ(by, 0x81);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(sh, -2);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(dw, 0xA1B2C3D4u);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(u, 8u);
    EXPECT_EQ(ch, 'c');
    EXPECT_TRUE(b);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(ll, -1);
    EXPECT_EQ(ull, 0x0102030405060708ULL);

    POINT pt = {-1, 2};
    RECT rc = {1, 2, 3, 4};
    // A POINT goes out as its two LONGs and a RECT as four, in the order left, top, right, bottom:
    // 24 bytes together with nothing between them.
    Bytes geo = Store([&](CArchive& ar) { ar << pt << rc; });
    EXPECT_EQ(geo, Long(-1) + Long(2) + Long(1) + Long(2) + Long(3) + Long(4));
}

// The class record is written once. For b the tag is 01 80, that is 0x8001: index 1 with the top
// bit set, which tells a class from an object.
TEST(Archive, TwoObjectsOfOneClass)
{
    CArchItem a(5), b(6);
    Bytes bytes = Store([&](CArchive& ar) { ar << &a << &b; });
    // The class record gets index 1, the first object 2; the second
    // object refers to the class by index.
    EXPECT_EQ(bytes, (kItemClass + Long(5) + Bytes{0x01, 0x80} + Long(6)));

    CObject* pA = nullptr;
    CObject* pB = nullptr;
    Load(bytes, [&](CArchive& ar) { ar >> pA >> pB; });
    // Objects read from an archive belong to the caller; these owners free them also when an
    // assertion below ends the test.
    std::unique_ptr<CObject> ownA(pA), ownB(pB);
    ASSERT_NE(DYNAMIC_DOWNCAST(CArchItem, pA), nullptr);
    ASSERT_NE(DYNAMIC_DOWNCAST(CArchItem, pB), nullptr);
    EXPECT_NE(pA, pB);
    EXPECT_EQ(static_cast<CArchItem*>(pA)->m_n, 5);
    EXPECT_EQ(static_cast<CArchItem*>(pB)->m_n, 6);
}

TEST(Archive, AnObjectStoredTwiceAndNull)
{
    CArchItem a(5);
    // Null is the tag 00 00. The second &a is written as 02 00, the index of the object, without
    // its data.
    Bytes bytes = Store([&](CArchive& ar) { ar << &a << (CObject*)nullptr << &a; });
    EXPECT_EQ(bytes, (kItemClass + Long(5) + Bytes{0x00, 0x00} + Bytes{0x02, 0x00}));

    CArchItem* p1 = nullptr;
    CArchItem* p2 = nullptr;
    CArchItem* pNull = &a;
    Load(bytes, [&](CArchive& ar) { ar >> p1 >> pNull >> p2; });
    // One owner is enough and two would be wrong, since p1 and p2 are the same object.
    std::unique_ptr<CArchItem> own(p1);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1, p2) << "a back reference gives the object already read";
    EXPECT_EQ(pNull, nullptr);
}

// The second &b comes out as 04 00 because classes take numbers from the sequence too; counting
// objects alone, b would be 2.
TEST(Archive, ClassesAndObjectsShareOneIndexSequence)
{
    CArchItem a(1), c(3);
    CArchVersioned b;
    b.m_w = 0x0102;
    Bytes bytes = Store([&](CArchive& ar) { ar << &a << &b << &c << &b; });
    Bytes versionedClass = Bytes{0xFF, 0xFF, 0x02, 0x00, 0x0E, 0x00} + Text("CArchVersioned");
    // a: class 1, object 2; b: class 3, object 4; c: class 1, object 5.
    EXPECT_EQ(bytes, (kItemClass + Long(1) + versionedClass + Bytes{0x02, 0x01} + Bytes{0x01, 0x80} + Long(3) +
                         Bytes{0x04, 0x00}));
}

TEST(Archive, ObjectsInsideObjectsAndTheDocument)
{
    auto* pBox = new CArchBox;
    auto* pShared = new CArchItem(9);
    pBox->m_items.Add(pShared);
    pBox->m_items.Add(nullptr);
    pBox->m_items.Add(new CArchItem(10));
    // The item was already stored within the box, so the second operand adds a back reference and
    // no second copy.
    Bytes bytes = Store([&](CArchive& ar) { ar << pBox << pShared; });
    pBox->m_items.RemoveAt(1);
    delete pBox;

    int nDocument = 0;
    // The address serves as a mark to compare with and is not used as a document, so that of an
    // int will do.
    CDocument* pDocument = reinterpret_cast<CDocument*>(&nDocument);
    CObject* pBoxBack = nullptr;
    CArchItem* pSharedBack = nullptr;
    Load(bytes, [&](CArchive& ar) {
        // Set before the first read, because the items copy the pointer while they are loaded.
        ar.m_pDocument = pDocument;
        ar >> pBoxBack >> pSharedBack;
    });
    // Owning the box is enough: pSharedBack is one of its items and goes with it.
    std::unique_ptr<CObject> own(pBoxBack);
    CArchBox* pBox2 = DYNAMIC_DOWNCAST(CArchBox, pBoxBack);
    ASSERT_NE(pBox2, nullptr);
    ASSERT_EQ(pBox2->m_items.GetSize(), 3);
    EXPECT_EQ(pBox2->m_items[0], pSharedBack);
    EXPECT_EQ(pBox2->m_items[1], nullptr);
    EXPECT_EQ(static_cast<CArchItem*>(pBox2->m_items[2])->m_n, 10);
    EXPECT_EQ(pSharedBack->m_pDocumentSeen, pDocument);
    pBox2->m_items.RemoveAt(1);
}

TEST(Archive, IndexesPastTheSixteenBitTags)
{
    // Fill the index sequence up to 0x7FFD with mapped objects, so that the
    // next class and objects cross the big-index boundary.
    std::vector<std::unique_ptr<CArchItem>> fillers;
    // The mapped objects take indexes 1 to 0x7FFD, so fillers[5] has index 6.
    for (int i = 1; i <= 0x7FFD; i++)
        fillers.push_back(std::make_unique<CArchItem>(i));
    CArchItem a(1), b(2);
    CArchVersioned v;
    Bytes bytes = Store([&](CArchive& ar) {
        for (auto& p : fillers)
            ar.MapObject(p.get());
        // a gets 0x7FFF, the first index that does not fit a two-byte tag, because FF 7F is itself
        // the mark that a four-byte index follows.
        ar << &a << &b << &a << &v << &v << fillers[5].get();
        CArchVersioned v2;
        ar << &v2;
    });
    Bytes versionedClass = Bytes{0xFF, 0xFF, 0x02, 0x00, 0x0E, 0x00} + Text("CArchVersioned");
    // Class index 0x7FFE still fits two bytes, as FE FF with the top bit set. In the four-byte
    // form the class bit moves to the top of the longer number: class 0x8001 is 0x80008001, stored
    // as 01 80 00 80.
    Bytes expected = kItemClass + Long(1)                               // class 0x7FFE, a 0x7FFF
                   + Bytes{0xFE, 0xFF} + Long(2)                        // class 0x7FFE by index, b 0x8000
                   + Bytes{0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00}          // a again: big tag
                   + versionedClass + Bytes{0x00, 0x00}                 // class 0x8001, v 0x8002
                   + Bytes{0xFF, 0x7F, 0x02, 0x80, 0x00, 0x00}          // v again
                   + Bytes{0x06, 0x00}                                  // a mapped object
                   + Bytes{0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80} + Bytes{0x00, 0x00}; // class 0x8001 big
    EXPECT_EQ(bytes, expected);

    std::vector<CObject*> read;
    Load(bytes, [&](CArchive& ar) {
        // Loading has to map the same number of objects in the same order as storing did, or the
        // tags in the data would point at other entries.
        for (auto& p : fillers)
            ar.MapObject(p.get());
        for (int i = 0; i < 7; i++)
            read.push_back(ar.ReadObject(NULL));
    });
    EXPECT_EQ(static_cast<CArchItem*>(read[0])->m_n, 1);
    EXPECT_EQ(static_cast<CArchItem*>(read[1])->m_n, 2);
    EXPECT_EQ(read[2], read[0]);
    EXPECT_EQ(read[4], read[3]);
    EXPECT_EQ(read[5], fillers[5].get());
    EXPECT_NE(DYNAMIC_DOWNCAST(CArchVersioned, read[6]), nullptr);
    // Entries 2 and 4 repeat 0 and 3, and entry 5 belongs to fillers, so these four are the ones
    // the archive made.
    for (int i : {0, 1, 3, 6})
        delete read[(size_t)i];
}

TEST(Archive, EveryOneOfManyObjectsStoredAgainGivesItsOwnIndex)
{
    // Enough objects for the index table to grow many times; each one
    // written again, in the opposite order, must come out as its own index.
    const int nObjects = 6000;
    std::vector<std::unique_ptr<CArchItem>> items;
    for (int i = 0; i < nObjects; i++)
        items.push_back(std::make_unique<CArchItem>(i));
    Bytes bytes = Store([&](CArchive& ar) {
        for (auto& p : items)
            ar << p.get();
        for (int i = nObjects - 1; i >= 0; i--)
            ar << items[(size_t)i].get();
    });
    // The class takes index 1, the objects 2 onwards; the first object
    // writes the class record and the others refer to the class.
    const size_t nFirstPass = kItemClass.size() + 4 + (size_t)(nObjects - 1) * 6;
    // The first pass takes 15 + 4 + 5999 * 6 = 36013 bytes and the second two bytes per object,
    // 48013 in all.
    ASSERT_EQ(bytes.size(), nFirstPass + (size_t)nObjects * 2);
    for (int i = 0; i < nObjects; i++) {
        // The second pass ran backwards: object 5999 stands first, at 36013, with index 6001, and
        // object 0 last with index 2.
        const size_t nAt = nFirstPass + (size_t)(nObjects - 1 - i) * 2;
        EXPECT_EQ(bytes[nAt] | (bytes[nAt + 1] << 8), i + 2) << "object " << i;
    }

    std::vector<CObject*> read;
    Load(bytes, [&](CArchive& ar) {
        for (int i = 0; i < 2 * nObjects; i++)
            read.push_back(ar.ReadObject(NULL));
    });
    for (int i = 0; i < nObjects; i++) {
        ASSERT_EQ(read[(size_t)(2 * nObjects - 1 - i)], read[(size_t)i]);
        EXPECT_EQ(static_cast<CArchItem*>(read[(size_t)i])->m_n, i);
    }
    // Deletes the first half alone, as the second half holds the same pointers again.
    for (int i = 0; i < nObjects; i++)
        delete read[(size_t)i];
}

TEST(Archive, CollectionsStoreCountAndElements)
{
    CArchItem item(4);
    CObArray obs;
    obs.Add(&item);
    obs.Add(nullptr);
    obs.Add(&item);
    CStringArray strs;
    strs.Add("a");
    strs.Add("");
    CDWordArray dws;
    dws.Add(0x11223344);
    CObList list;
    list.AddTail(&item);
    CStringList strList;
    strList.AddTail("q");
    CMapStringToString map;
    map.SetAt("k", "v");

    // All six collections go through one archive, so an object met in the first one is a back
    // reference in a later one.
    Bytes bytes = Store([&](CArchive& ar) {
        obs.Serialize(ar);
        strs.Serialize(ar);
        dws.Serialize(ar);
        list.Serialize(ar);
        strList.Serialize(ar);
        map.Serialize(ar);
    });
    // The array has count 3, the item in full, null as 00 00 and the item again as 02 00. The
    // object list holds the same item and so takes four bytes: count 1 and index 2.
    Bytes expected = Bytes{0x03, 0x00} + kItemClass + Long(4) + Bytes{0x00, 0x00, 0x02, 0x00}
                   + Bytes{0x02, 0x00, 0x01, 'a', 0x00}
                   + Bytes{0x01, 0x00, 0x44, 0x33, 0x22, 0x11}
                   + Bytes{0x01, 0x00, 0x02, 0x00}
                   + Bytes{0x01, 0x00, 0x01, 'q'}
                   + Bytes{0x01, 0x00, 0x01, 'k', 0x01, 'v'};
    EXPECT_EQ(bytes, expected);

    CObArray obs2;
    CStringArray strs2;
    CDWordArray dws2;
    CObList list2;
    CStringList strList2;
    CMapStringToString map2;
    Load(bytes, [&](CArchive& ar) {
        obs2.Serialize(ar);
        strs2.Serialize(ar);
        dws2.Serialize(ar);
        list2.Serialize(ar);
        strList2.Serialize(ar);
        map2.Serialize(ar);
    });
    // obs2[0], obs2[2] and the head of list2 are one object, which is therefore owned once; these
    // collections do not delete what they point to.
    std::unique_ptr<CObject> own(obs2[0]);
    ASSERT_EQ(obs2.GetSize(), 3);
    EXPECT_EQ(obs2[2], obs2[0]);
    EXPECT_EQ(static_cast<CArchItem*>(obs2[0])->m_n, 4);
    EXPECT_EQ(list2.GetHead(), obs2[0]) << "the list shares the archive's index sequence";
    EXPECT_STREQ(strs2[0], "a");
    EXPECT_STREQ(strs2[1], "");
    EXPECT_EQ(dws2[0], 0x11223344u);
    EXPECT_STREQ(strList2.GetHead(), "q");
    CString v;
    EXPECT_TRUE(map2.Lookup("k", v));
    EXPECT_STREQ(v, "v");
}

TEST(Archive, JobTextMapBytes)
{
    CMap<int, int, CString, LPCTSTR> map;
    // The map is written in the order of its hash table and not of insertion, so the ten buckets
    // set here help decide the bytes.
    map.InitHashTable(10);
    for (int key : {7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6}) {
        CString str;
        str.Format("t%d", key);
        map.SetAt(key, str);
    }
    Bytes bytes = Store([&](CArchive& ar) { map.Serialize(ar); });
    Bytes expected{0x0C, 0x00};
    // The keys stand in the order of 7 * key modulo 10, which gives 0 for 0 and 10, 1 for 3, 2 for
    // 6 and 9 for 7. Where two keys share a bucket, the one added later comes first: 0 before 10
    // and 1 before 11.
    for (int key : {0, 10, 3, 6, 9, 2, 5, 8, 1, 11, 4, 7}) {
        std::string str = "t" + std::to_string(key);
        expected = expected + Long(key) + Bytes{(BYTE)str.size()} + Text(str);
    }
    EXPECT_EQ(bytes, expected);

    CMap<int, int, CString, LPCTSTR> back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetCount(), 12);
    CString str;
    EXPECT_TRUE(back.Lookup(11, str));
    EXPECT_STREQ(str, "t11");
}

TEST(Archive, ReadingPastTheEndOfData)
{
    struct Case
    {
        const char* pszName;
        Bytes bytes;
        std::function<void(CArchive&)> fnRead;
    };
    // Each entry lacks at least one byte. The huge length reads as FF, FF FF and then 0x7FFFFFFF
    // with one byte behind it; the expected answer is the end of the data and not a failed
    // allocation, which would come back as -2.
    const Case cases[] = {
        {"WORD from one byte", {0x01}, [](CArchive& ar) { WORD w; ar >> w; }},
        {"DWORD from three", {1, 2, 3}, [](CArchive& ar) { DWORD dw; ar >> dw; }},
        {"double from nothing", {}, [](CArchive& ar) { double d; ar >> d; }},
        {"print offset of 8 bytes from 6", {1, 0, 0, 0, 2, 0}, [](CArchive& ar) { LONG x, y; ar >> x >> y; }},
        {"text shorter than its length", {0x05, 'a', 'b'}, [](CArchive& ar) { CString s; ar >> s; }},
        {"text length cut off", {0xFF, 0x01}, [](CArchive& ar) { CString s; ar >> s; }},
        {"text with a huge length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, [](CArchive& ar) { CString s; ar >> s; }},
        {"wide text cut off", {0xFF, 0xFE, 0xFF, 0x02, 'a', 0}, [](CArchive& ar) { CString s; ar >> s; }},
        {"count cut off", {0xFF, 0xFF, 0x01}, [](CArchive& ar) { ar.ReadCount(); }},
        {"object tag cut off", {0xFF}, [](CArchive& ar) { ar.ReadObject(NULL); }},
        {"class name cut off", {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C', 'A'}, [](CArchive& ar) { ar.ReadObject(NULL); }},
        {"object data cut off", kItemClass + Bytes{0x05}, [](CArchive& ar) { ar.ReadObject(NULL); }},
        {"array elements cut off", {0x03, 0x00, 0x01, 0x00}, [](CArchive& ar) { CWordArray a; a.Serialize(ar); }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArchiveCause([&] { Load(c.bytes, c.fnRead); }), CArchiveException::endOfFile) << c.pszName;

    // Raw reads only come up short.
    Load({1, 2, 3}, [](CArchive& ar) {
        BYTE buf[8];
        // Read does not throw at the end: of the 8 bytes asked for it gives 3, then 0, and the
        // caller has to look at the count.
        EXPECT_EQ(ar.Read(buf, 8), 3u);
        EXPECT_EQ(ar.Read(buf, 8), 0u);
    });
}

TEST(Archive, WrongDirection)
{
    CMemFile file;
    CArchive arStore(&file, CArchive::store);
    CArchive arLoad(&file, CArchive::load);
    WORD w = 0;
    CString str;
    CObject* pOb = nullptr;
    CArchItem item;
    // The causes are named for the archive's direction: a loading archive is readOnly for calls
    // that store, a storing one writeOnly for calls that load.
    EXPECT_EQ(ArchiveCause([&] { arLoad << w; }), CArchiveException::readOnly);
    EXPECT_EQ(ArchiveCause([&] { arLoad << str; }), CArchiveException::readOnly);
    EXPECT_EQ(ArchiveCause([&] { arLoad << &item; }), CArchiveException::readOnly);
    EXPECT_EQ(ArchiveCause([&] { arLoad.Write("x", 1); }), CArchiveException::readOnly);
    EXPECT_EQ(ArchiveCause([&] { arLoad.WriteCount(1); }), CArchiveException::readOnly);
    EXPECT_EQ(ArchiveCause([&] { arStore >> w; }), CArchiveException::writeOnly);
    EXPECT_EQ(ArchiveCause([&] { arStore >> str; }), CArchiveException::writeOnly);
    EXPECT_EQ(ArchiveCause([&] { arStore >> pOb; }), CArchiveException::writeOnly);
    EXPECT_EQ(ArchiveCause([&] { char c; arStore.Read(&c, 1); }), CArchiveException::writeOnly);
    EXPECT_EQ(ArchiveCause([&] { arStore.ReadCount(); }), CArchiveException::writeOnly);
    // Abort drops the archives without writing anything out, and the file must still be empty
    // after the refused calls.
    arStore.Abort();
    arLoad.Abort();
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(Archive, RecordsThatDoNotFitTheProgramsClasses)
{
    Bytes unknownClass = Bytes{0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00} + Text("CNoSuchClass") + Long(0);
    // The program knows this name; FF FF is the schema of a class without serial support, and that
    // is what gets it refused.
    Bytes plainClass = Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0A, 0x00} + Text("CArchPlain");
    Bytes wrongSchema = Bytes{0xFF, 0xFF, 0x02, 0x00, 0x09, 0x00} + Text("CArchItem") + Long(0);
    struct Case
    {
        const char* pszName;
        Bytes bytes;
        const CRuntimeClass* pRequested;
        int nCause;
    };
    // A tag must name the right kind of entry. After one object, index 1 is the class and index 2
    // the object, so 02 80 asks for a class where an object stands and 01 00 for the reverse.
    const Case cases[] = {
        {"unknown class name", unknownClass, nullptr, CArchiveException::badClass},
        {"class that is not serial", plainClass, nullptr, CArchiveException::badClass},
        {"other class than requested", kItemClass + Long(0), RUNTIME_CLASS(CArchBox), CArchiveException::badClass},
        {"back reference of another class", kItemClass + Long(0) + Bytes{0x02, 0x00}, RUNTIME_CLASS(CArchBox),
         CArchiveException::badClass},
        {"fixed schema that differs", wrongSchema, nullptr, CArchiveException::badSchema},
        {"object index not read yet", {0x05, 0x00}, nullptr, CArchiveException::badIndex},
        {"class index not read yet", {0x03, 0x80}, nullptr, CArchiveException::badIndex},
        {"class index naming an object", kItemClass + Long(0) + Bytes{0x02, 0x80}, nullptr,
         CArchiveException::badIndex},
        {"object index naming a class", kItemClass + Long(0) + Bytes{0x01, 0x00}, nullptr,
         CArchiveException::badIndex},
        {"big object index not read yet", {0xFF, 0x7F, 0x00, 0x90, 0x00, 0x00}, nullptr, CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        std::vector<CObject*> read;
        int nCause = ArchiveCause([&] {
            Load(c.bytes, [&](CArchive& ar) {
                // One item with its class record has 19 bytes. Longer data with a requested class
                // means that a back reference follows, so the item is read first without a
                // request; otherwise that first read would already fail.
                if (c.pRequested && c.bytes.size() > kItemClass.size() + 4)
                    read.push_back(ar.ReadObject(NULL)); // the first object of a back reference
                read.push_back(ar.ReadObject(c.pRequested));
                // Reached by the cases whose first object is sound and whose bad tag comes second;
                // in the others the line above throws.
                read.push_back(ar.ReadObject(NULL));
            });
        });
        EXPECT_EQ(nCause, c.nCause) << c.pszName;
        // The vector lives outside the call, so objects read before the exception can still be
        // freed here.
        for (CObject* p : read)
            delete p;
    }
}

// A box in a box in a box, as deep as a hostile file likes: the reader
// refuses it past the nesting any program writes, instead of running out of
// stack; as deep as that it reads.
TEST(Archive, ObjectsNestedBeyondTheLimitAreRefused)
{
    const Bytes boxClass = Bytes{0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00} + Text("CArchBox");
    // Builds the bytes directly, without real boxes. A depth of 1 is the class record and the
    // count 00 00; a depth of 2 puts 01 00 01 80 between them, which is one element of class index
    // 1.
    auto nested = [&](int nDepth) {
        Bytes bytes = boxClass;
        // Each box holds one element, the next box by its class index.
        for (int i = 1; i < nDepth; ++i)
            bytes.insert(bytes.end(), {0x01, 0x00, 0x01, 0x80});
        bytes.insert(bytes.end(), {0x00, 0x00});
        return bytes;
    };
    CObject* pRead = nullptr;
    // -1 says that nothing was thrown: the limit itself is still allowed.
    EXPECT_EQ(ArchiveCause([&] {
                  Load(nested(CArchive::KV_MAX_OBJECT_NESTING), [&](CArchive& ar) { pRead = ar.ReadObject(NULL); });
              }),
              -1);
    ASSERT_NE(pRead, nullptr);
    delete pRead;
    // The first depth is the smallest one refused; at 100000 a reader without a limit would nest
    // that many calls.
    for (int nDepth : {CArchive::KV_MAX_OBJECT_NESTING + 1, 100000})
        EXPECT_EQ(ArchiveCause([&] { Load(nested(nDepth), [](CArchive& ar) { ar.ReadObject(NULL); }); }),
                  CArchiveException::badSchema)
            << nDepth;
}

// Counts the objects alive, so that a test sees which ones a reader lost.
class CArchCounted : public CObject
{
    DECLARE_SERIAL(CArchCounted)
public:
    // Runs also for objects the archive creates while reading, so those are counted without the
    // test's help.
    CArchCounted() { ++s_nAlive; }
    ~CArchCounted() override { --s_nAlive; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_n;
        else
            ar >> m_n;
    }
    LONG m_n = 0;
    // Shared by the tests, so one that loses an object also upsets the counts of those that run
    // after it in the same process.
    static int s_nAlive;
};
IMPLEMENT_SERIAL(CArchCounted, CObject, 1)
int CArchCounted::s_nAlive = 0;

// A list that refuses an entry deletes it only when nothing else of the
// file can hold it; whatever it leaves must still be there for its holder.
TEST(Archive, AnObjectARefusingListLetsGoIsDeletedOnlyWhenNothingElseHoldsIt)
{
    // What the data holds: the item alone, the item and a back reference to it, a box containing
    // itself and the item, or a box followed by a back reference to its item.
    enum Stored { Alone, TwiceInARow, BoxHoldingItself, BoxThenItsItem };
    const struct
    {
        const char* pszWhat;
        Stored stored;
        bool bClaimFirst;
        bool bDeleted;
    } aCases[] = {
        {"an object read once that no list claimed", Alone, false, true},
        {"an object an owning list claimed", Alone, true, false},
        {"an object referred to again after its read", TwiceInARow, false, false},
        {"a box whose item refers back to the box while it is read", BoxHoldingItself, false, true},
        {"a box whose item is referred to again after the box", BoxThenItsItem, false, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        auto* pItem = new CArchCounted;
        pItem->m_n = 7;
        auto* pBox = new CArchBox;
        // When the box holds itself, that entry is stored as a back reference to the box while the
        // box is still being written.
        pBox->m_items.Add(c.stored == BoxHoldingItself ? static_cast<CObject*>(pBox) : pItem);
        if (c.stored == BoxHoldingItself)
            pBox->m_items.Add(pItem);
        const Bytes bytes = Store([&](CArchive& ar) {
            if (c.stored == Alone || c.stored == TwiceInARow)
                ar << static_cast<CObject*>(pItem);
            else
                ar << static_cast<CObject*>(pBox);
            if (c.stored == TwiceInARow || c.stored == BoxThenItsItem)
                ar << static_cast<CObject*>(pItem);
        });
        if (c.stored == BoxHoldingItself || c.stored == BoxThenItsItem)
            delete pBox; // with the item
        else
        {
            // The box was not stored in these cases. Emptied first, it leaves the item for its own
            // delete.
            pBox->m_items.RemoveAll();
            delete pBox;
            delete pItem;
        }
        // The originals are gone, so the counts from here on are those of loaded objects alone.
        ASSERT_EQ(CArchCounted::s_nAlive, 0);

        Load(bytes, [&](CArchive& ar) {
            CObject* pFirst = ar.ReadObject(nullptr);
            // Inside a lambda a failed ASSERT leaves just the lambda; the lines after Load still
            // run.
            ASSERT_NE(pFirst, nullptr);
            CObject* pLater = c.stored == TwiceInARow || c.stored == BoxThenItsItem ? ar.ReadObject(nullptr) : nullptr;
            if (c.bClaimFirst)
                EXPECT_TRUE(ar.KvClaimOwned(pFirst));
            // A reference to the box from inside its own data is no obstacle, since it goes with
            // the box. A later reference to the item is one: deleting the box would delete the
            // item too, so the box stays.
            EXPECT_EQ(ar.KvDeleteUnheld(pFirst), c.bDeleted);
            EXPECT_EQ(CArchCounted::s_nAlive, c.bDeleted ? 0 : 1);
            if (!c.bDeleted)
            {
                // Still whole for whoever holds it.
                auto* pCounted = DYNAMIC_DOWNCAST(CArchCounted, pLater != nullptr ? pLater : pFirst);
                ASSERT_NE(pCounted, nullptr);
                EXPECT_EQ(pCounted->m_n, 7);
                // pFirst is the item or the box that owns it, so this one delete frees what was
                // loaded, and pLater must not be deleted as well.
                delete pFirst;
            }
        });
        EXPECT_EQ(CArchCounted::s_nAlive, 0);
    }
}

// Once deleted, an object is never handed out again: a later back
// reference to it reads as null. An object the archive did not make (a
// mapped one) is never deleted.
TEST(Archive, ADeletedObjectIsNotHandedOutAgainAndAMappedOneIsKept)
{
    CArchCounted item;
    item.m_n = 3;
    const Bytes bytes = Store([&](CArchive& ar) { ar << static_cast<CObject*>(&item) << static_cast<CObject*>(&item); });
    Load(bytes, [&](CArchive& ar) {
        CArchCounted outside;
        ar.MapObject(&outside);
        EXPECT_FALSE(ar.KvDeleteUnheld(&outside));
        EXPECT_FALSE(ar.KvDeleteUnheld(nullptr));
    });
    Load(bytes, [&](CArchive& ar) {
        CObject* pFirst = ar.ReadObject(nullptr);
        EXPECT_TRUE(ar.KvDeleteUnheld(pFirst));
        // The data has 02 00 here, the index of the deleted object.
        EXPECT_EQ(ar.ReadObject(nullptr), nullptr);
        EXPECT_FALSE(ar.KvDeleteUnheld(pFirst)) << "already gone";
    });
    // The 1 is item itself, on the stack.
    EXPECT_EQ(CArchCounted::s_nAlive, 1);
}

// An object that only a reference got (a measure's line) goes at the end of
// the read when no owning list claimed it and the file did not refer to it
// again; once gone, it is not deleted a second time.
TEST(Archive, AnObjectOnlyAReferenceHoldsGoesAtTheEndOfTheRead)
{
    enum Then { Nothing, Claimed, ReferredToAgain, RefusedByAList, NotedTwice };
    const struct
    {
        const char* pszWhat;
        Then then;
        int nDeleted;
        int nAlive;
    } aCases[] = {
        {"held by the reference alone", Nothing, 1, 0},
        {"claimed by an owning list later", Claimed, 0, 1},
        {"referred to again later", ReferredToAgain, 0, 1},
        {"deleted already by a list refusing it", RefusedByAList, 0, 0},
        {"noted by two references of one read", NotedTwice, 1, 0},
    };
    // Lives through the whole test, so the counts below are one higher than the number of loaded
    // objects.
    CArchCounted item;
    const Bytes bytes = Store([&](CArchive& ar) { ar << static_cast<CObject*>(&item) << static_cast<CObject*>(&item); });
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        CObject* pRead = nullptr;
        Load(bytes, [&](CArchive& ar) {
            pRead = ar.ReadObject(nullptr);
            // Noting does not protect the object: it marks it for deletion at the end unless
            // something else takes hold of it before.
            ar.KvNoteHeldByReference(pRead);
            if (c.then == Claimed)
                EXPECT_TRUE(ar.KvClaimOwned(pRead));
            if (c.then == ReferredToAgain)
                EXPECT_EQ(ar.ReadObject(nullptr), pRead);
            if (c.then == RefusedByAList)
                EXPECT_TRUE(ar.KvDeleteUnheld(pRead));
            if (c.then == NotedTwice)
                ar.KvNoteHeldByReference(pRead);
            // Returns how many objects this call deleted, so one already gone through
            // KvDeleteUnheld gives 0 and one noted twice gives 1.
            EXPECT_EQ(ar.KvDeleteUnclaimedNoted(), c.nDeleted);
            EXPECT_EQ(CArchCounted::s_nAlive, 1 + c.nAlive);
            EXPECT_EQ(ar.KvDeleteUnclaimedNoted(), 0) << "only once";
        });
        // A surviving object belongs to the test. With nAlive 0 pRead points at freed memory and
        // must be left alone.
        if (c.nAlive != 0)
            delete pRead;
        EXPECT_EQ(CArchCounted::s_nAlive, 1);
    }
}

// A file that ends inside an object: the object never reaches a list, so
// the reader deletes it with what it held, wherever the file was cut.
TEST(Archive, AnObjectWhoseReadFailsIsDeletedWithWhatItHeld)
{
    auto* pBox = new CArchBox;
    for (LONG n : {1, 2})
    {
        auto* pItem = new CArchCounted;
        pItem->m_n = n;
        pBox->m_items.Add(pItem);
    }
    // 44 bytes: 14 for the box's class record, 2 for the count, 18 + 4 for the first item with its
    // class record, and 2 + 4 for the second with a class index.
    const Bytes whole = Store([&](CArchive& ar) { ar << static_cast<CObject*>(pBox); });
    delete pBox;
    ASSERT_EQ(CArchCounted::s_nAlive, 0);
    // Cuts after 1 to 43 bytes, so the end falls inside tags, names, counts and values. The full
    // length is left out, as it reads without an error.
    for (size_t nCut = 1; nCut < whole.size(); ++nCut)
    {
        SCOPED_TRACE(nCut);
        const Bytes cut(whole.begin(), whole.begin() + nCut);
        // The caller gets no pointer when ReadObject throws, so freeing the half-read box and its
        // items falls to the archive.
        EXPECT_EQ(ArchiveCause([&] { Load(cut, [](CArchive& ar) { ar.ReadObject(nullptr); }); }),
                  CArchiveException::endOfFile);
        EXPECT_EQ(CArchCounted::s_nAlive, 0);
    }
}

TEST(Archive, VersionableSchemasReachTheClass)
{
    // A record of schema 1 with no data behind it: had the class tried to read its word, the load
    // would fail at the end of the data.
    Bytes oldSchema = Bytes{0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00} + Text("CArchVersioned");
    CObject* pOb = nullptr;
    Load(oldSchema, [&](CArchive& ar) { pOb = ar.ReadObject(RUNTIME_CLASS(CArchVersioned)); });
    std::unique_ptr<CObject> own(pOb);
    ASSERT_NE(pOb, nullptr);
    EXPECT_EQ(static_cast<CArchVersioned*>(pOb)->m_nSchemaSeen, 1u);

    CArchVersioned v;
    v.m_w = 7;
    Bytes current = Store([&](CArchive& ar) { ar << &v << &v; });
    CObject* pA = nullptr;
    CObject* pB = nullptr;
    Load(current, [&](CArchive& ar) {
        ar >> pA >> pB;
        EXPECT_EQ(ar.GetObjectSchema(), (UINT)-1) << "the schema is the object's only";
    });
    // pB is a back reference to the same object, so this one owner frees it.
    std::unique_ptr<CObject> ownA(pA);
    EXPECT_EQ(static_cast<CArchVersioned*>(pA)->m_nSchemaSeen, 2u);
    EXPECT_EQ(static_cast<CArchVersioned*>(pA)->m_w, 7);
}

TEST(Archive, ClassRecordsWithoutObjects)
{
    // The first call writes the full record; the second, for a class now known, writes just its
    // index as 01 80.
    Bytes bytes = Store([](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(CArchVersioned));
        ar.WriteClass(RUNTIME_CLASS(CArchVersioned));
    });
    EXPECT_EQ(bytes, (Bytes{0xFF, 0xFF, 0x02, 0x00, 0x0E, 0x00} + Text("CArchVersioned") + Bytes{0x01, 0x80}));
    Load(bytes, [](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(CArchVersioned));
        EXPECT_EQ(ar.GetObjectSchema(), 2u);
        UINT nSchema = 0;
        // The data has just the index here; the schema 2 comes from the record read before.
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CArchVersioned), &nSchema), RUNTIME_CLASS(CArchVersioned));
        EXPECT_EQ(nSchema, 2u);
    });

    CArchPlain plain;
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // ArchiveCause would report this exception as -2 without telling its type, so it is caught
    // here.
    try {
        ar << &plain;
        ADD_FAILURE() << "a class without a schema was written";
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CNotSupportedException)));
        e->Delete();
    }
}

TEST(Archive, LinesOfText)
{
    Bytes bytes = Store([](CArchive& ar) {
        // Text goes out as it is, with no length in front and no line end added or changed.
        ar.WriteString("one\r\n");
        ar.WriteString("two\nthree");
    });
    EXPECT_EQ(bytes, Text("one\r\ntwo\nthree"));
    Load(bytes, [](CArchive& ar) {
        CString str;
        // The CString form drops the line end, here both characters of it.
        EXPECT_TRUE(ar.ReadString(str));
        EXPECT_STREQ(str, "one");
        char buf[16];
        // The size counts the terminating zero, so 3 gives two characters and the next call goes
        // on in the middle of the line. Unlike the CString form, this one keeps the newline.
        EXPECT_STREQ(ar.ReadString(buf, 3), "tw");
        EXPECT_STREQ(ar.ReadString(buf, 16), "o\n");
        // A last line without a newline still counts; FALSE and null come when no character is
        // left.
        EXPECT_TRUE(ar.ReadString(str));
        EXPECT_STREQ(str, "three");
        EXPECT_FALSE(ar.ReadString(str));
        EXPECT_EQ(ar.ReadString(buf, 16), nullptr);
    });
}

TEST(Archive, SmallBuffersOverARealFileAndFlushPositions)
{
    char szDir[] = "/tmp/kv_archive_XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    CString strPath = CString("Z:") + szDir + "/big.bin";
    strPath.Replace('/', '\\');

    std::vector<CString> texts;
    // Lengths go from 0 to 299 * 7 = 2093, so the longer texts pass through the 128-byte buffer
    // many times over.
    for (int i = 0; i < 300; i++)
        texts.push_back(CString('a' + (char)(i % 26), i * 7));
    {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, 128);
        for (int i = 0; i < 300; i++)
            ar << (LONG)i << texts[(size_t)i];
        // The archive is closed before its file, because closing still writes the rest of the
        // buffer into it.
        ar.Close();
        file.Close();
    }
    {
        CFile file(strPath, CFile::modeRead);
        CArchive ar(&file, CArchive::load, 128);
        for (int i = 0; i < 300; i++) {
            LONG n;
            CString str;
            ar >> n >> str;
            ASSERT_EQ(n, i);
            ASSERT_TRUE(str == texts[(size_t)i]) << i;
        }
        EXPECT_EQ(ArchiveCause([&] { BYTE by; ar >> by; }), CArchiveException::endOfFile);
    }
    {
        // After Flush the file stands where the archive stopped reading.
        CFile file(strPath, CFile::modeRead);
        CArchive ar(&file, CArchive::load, 128);
        LONG n;
        ar >> n;
        // The value took 4 bytes, but the archive may have read more of the file into its buffer;
        // Flush gives the unread part back by moving the file position.
        ar.Flush();
        EXPECT_EQ(file.GetPosition(), 4u);
    }
    // rmdir needs an empty directory, so the file goes first; the blocks above have closed it by
    // then.
    CFile::Remove(strPath);
    rmdir(szDir);
}

} // namespace kv_archivetest
