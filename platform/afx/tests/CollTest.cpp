/*
 * These tests pin down the contract of the MFC-style arrays, lists, maps and runtime class records
 * reached through AfxColl.h. Contents are read back through the Items helpers as plain vectors, so
 * one comparison covers length, order and values. Calls that must fail go through
 * ThrowsInvalidArg, which also disposes of the exception. Several tests apply the same edits to a
 * standard vector and compare, while others compare data addresses or version numbers to check
 * properties the contents cannot show. The tests share no mutable state, so they can run in any
 * order.
 */
#include "platform/afx/AfxColl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace kv_colltest {

// True when the call threw CInvalidArgException (which is then deleted).
bool ThrowsInvalidArg(const std::function<void()>& fn)
{
    // MFC exceptions are thrown as pointers, so the catch takes a CException* and has to release
    // the object itself. Anything thrown that is not a CException passes through to the test
    // framework.
    try {
        fn();
    } catch (CException* e) {
        // The class is read before Delete, because the object may be gone afterwards. Another kind
        // of CException is deleted too but gives false, so the expectation fails instead of
        // accepting the wrong error.
        bool bInvalidArg = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
        e->Delete();
        return bInvalidArg;
    }
    return false;
}

std::vector<int> Items(const CArray<int, int>& a)
{
    // An array that never held anything gives a null data pointer and size 0. Both ends of the
    // range are then equal and the result is an empty vector.
    return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

std::vector<std::string> Items(const CStringArray& a)
{
    // The texts are copied into std::string, so the result stays valid when the array is later
    // changed or emptied.
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < a.GetSize(); i++)
        v.push_back(a[i].GetString());
    return v;
}

// Serves the lists, which are walked by POSITION. The overloads for arrays are not templates, so
// overload resolution prefers them for an exact match.
template <class LIST>
std::vector<std::string> Items(const LIST& list)
{
    std::vector<std::string> v;
    // GetNext returns the element at pos and moves pos on in the same call; it sets pos to null
    // after the last element, which ends the loop. An empty list starts with null and gives an
    // empty vector.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        v.push_back(list.GetNext(pos).GetString());
    return v;
}

// A small CObject with a number that tells instances apart, used as the element type wherever a
// test needs object pointers.
class CCollThing : public CObject
{
public:
    explicit CCollThing(int n) : m_n(n) {}
    int m_n;
};


TEST(CollArray, BadIndexesThrowAndLeaveTheArrayAlone)
{
    // Each case is one call that must be refused on an array of exactly three elements, so 3 is
    // the first index past the end. The name is printed on failure, since all cases share the same
    // two expectations.
    struct Case
    {
        const char* pszName;
        std::function<void(CArray<int, int>&)> fn;
    };
    // A start index can be valid while the range is not: RemoveAt(2, 2) begins at the last element
    // but would end at 4, past the size of 3. InsertAt and SetAtGrow have no case for an index
    // past the end, because there they grow the array.
    const Case cases[] = {
        {"GetAt(-1)", [](CArray<int, int>& a) { a.GetAt(-1); }},
        {"GetAt(size)", [](CArray<int, int>& a) { a.GetAt(3); }},
        {"const GetAt(size)", [](CArray<int, int>& a) { std::as_const(a).GetAt(3); }},
        {"SetAt(size)", [](CArray<int, int>& a) { a.SetAt(3, 9); }},
        {"ElementAt(-1)", [](CArray<int, int>& a) { a.ElementAt(-1) = 9; }},
        {"operator[](size)", [](CArray<int, int>& a) { a[3] = 9; }},
        {"const operator[](-1)", [](CArray<int, int>& a) { (void)std::as_const(a)[-1]; }},
        {"RemoveAt(-1)", [](CArray<int, int>& a) { a.RemoveAt(-1); }},
        {"RemoveAt(size)", [](CArray<int, int>& a) { a.RemoveAt(3); }},
        {"RemoveAt past the end", [](CArray<int, int>& a) { a.RemoveAt(2, 2); }},
        {"RemoveAt negative count", [](CArray<int, int>& a) { a.RemoveAt(0, -1); }},
        {"InsertAt(-1)", [](CArray<int, int>& a) { a.InsertAt(-1, 9); }},
        {"InsertAt count 0", [](CArray<int, int>& a) { a.InsertAt(1, 9, 0); }},
        {"InsertAt null array", [](CArray<int, int>& a) { a.InsertAt(0, (CArray<int, int>*)nullptr); }},
        {"SetAtGrow(-1)", [](CArray<int, int>& a) { a.SetAtGrow(-1, 9); }},
        {"SetSize(-1)", [](CArray<int, int>& a) { a.SetSize(-1); }},
    };
    for (const Case& c : cases) {
        // A fresh array for each case keeps a call that wrongly succeeds from spoiling the cases
        // after it.
        CArray<int, int> a;
        a.Add(1);
        a.Add(2);
        a.Add(3);
        EXPECT_TRUE(ThrowsInvalidArg([&] { c.fn(a); })) << c.pszName;
        // Checks that the refusal comes before any change: a call that shifted or overwrote
        // elements and then threw would pass the line above and fail here.
        EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3})) << c.pszName;
    }
}

TEST(CollArray, FrameworkArraysThrowOnBadIndexes)
{
    CObArray ob;
    CStringArray str;
    CPtrArray ptr;
    CByteArray by;
    CUIntArray ui;
    CTypedPtrArray<CObArray, CCollThing*> typed;
    // One element in each of these two makes index 1 the first bad one. The other arrays stay
    // empty, so there even index 0 must throw.
    ob.Add(nullptr);
    str.Add("a");
    EXPECT_TRUE(ThrowsInvalidArg([&] { ob.GetAt(1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { str[1]; }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { str.SetAt(-1, "x"); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { ptr.GetAt(0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { by.RemoveAt(0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { ui.ElementAt(0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { typed.GetAt(0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { typed[0] = nullptr; }));
}

TEST(CollArray, InsertRemoveAndGrowKeepOrder)
{
    CStringArray a;
    a.Add("b");
    a.InsertAt(0, "a");
    // Index 2 equals the size at this point, so this insertion is an append and not an error.
    a.InsertAt(2, "d");
    a.InsertAt(2, "c", 2);                // a b c c d
    a.RemoveAt(3);                        // a b c d
    // The size is 4, so writing index 6 makes the array 7 long and fills indexes 4 and 5 with
    // empty strings.
    a.SetAtGrow(6, "g");                  // a b c d "" "" g
    EXPECT_EQ(Items(a), (std::vector<std::string>{"a", "b", "c", "d", "", "", "g"}));
    EXPECT_EQ(a.GetUpperBound(), 6);
    a.RemoveAt(4, 2);
    EXPECT_EQ(Items(a), (std::vector<std::string>{"a", "b", "c", "d", "g"}));

    CStringArray b;
    b.Add("x");
    b.Add("y");
    a.InsertAt(1, &b);
    EXPECT_EQ(Items(a), (std::vector<std::string>{"a", "x", "y", "b", "c", "d", "g"}));
    // Append returns the index of the first element it added, which is the old size of 7; the two
    // new elements make the size 9.
    EXPECT_EQ(a.Append(b), 7);
    EXPECT_EQ(a.GetSize(), 9);
    b.Copy(a);
    EXPECT_EQ(Items(b), Items(a));
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(CollArray, AddingAnOwnElementSurvivesTheGrowth)
{
    // The argument refers into the array that Add reallocates.
    CStringArray a;
    a.Add("first element, long enough to live on the heap");
    // A hundred additions force the block to be replaced several times while the argument still
    // refers to the old one. Add must therefore take its copy before it lets the old storage go.
    for (int i = 0; i < 100; i++)
        a.Add(a[0]);
    EXPECT_EQ(a.GetSize(), 101);
    EXPECT_STREQ(a[100], "first element, long enough to live on the heap");
    // Here the source element also lies behind the insertion point, so it is shifted as well as
    // possibly reallocated. With 101 + 3 elements, index 103 is the old last one.
    a.InsertAt(0, a[50], 3);
    EXPECT_STREQ(a[0], a[103]);

    CArray<int, int> n;
    n.Add(1);
    n.Add(2);
    // Appending the array to itself turns 1 2 into 1 2 1 2. Inserting that at index 1 gives 1,
    // then 1 2 1 2, then the remaining 2 1 2. The count and contents of the source have to be
    // those from before the call.
    n.Append(n);
    n.InsertAt(1, &n);
    EXPECT_EQ(Items(n), (std::vector<int>{1, 1, 2, 1, 2, 2, 1, 2}));
}

TEST(CollArray, NewElementsStartAtZero)
{
    CDWordArray a;
    a.SetSize(3);
    a[1] = 7;
    // Shrinking to 1 drops the 7 at index 1, though its memory may still belong to the array.
    // Growing again must set that slot to zero and not show the old value.
    a.SetSize(1);
    a.SetSize(4, 16);
    EXPECT_EQ(a[0], 0u);
    EXPECT_EQ(a[1], 0u) << "an element given back and taken again is new";
    // FreeExtra gives up spare capacity only; the size stays at 4 despite the growth step of 16.
    a.FreeExtra();
    EXPECT_EQ(a.GetSize(), 4);

    CObArray ob;
    ob.SetSize(2);
    EXPECT_EQ(ob[0], nullptr);
    EXPECT_EQ(ob[1], nullptr);
}

// Edits of every kind, many of them near the front, where a removal leaves
// room that later growth takes back: the array holds what a vector given
// the same edits holds, texts included (they live on the heap, so an
// element moved or destroyed twice shows).
TEST(CollArray, EditsFromEitherEndLeaveWhatAVectorGivenTheSameHolds)
{
    // Fixed seeds make a failure repeatable: the seed in the trace and the step in the message
    // lead back to the same sequence of edits.
    for (unsigned nSeed = 1; nSeed <= 30; ++nSeed) {
        SCOPED_TRACE("seed " + std::to_string(nSeed));
        std::mt19937 rng(nSeed);
        // Gives an index from 0 to n - 1. n must be at least 1, since n - 1 would wrap round for
        // zero, so callers test for an empty array or add a constant first.
        auto nPick = [&](size_t n) { return INT_PTR(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
        CStringArray a;
        std::vector<std::string> v;
        int nMade = 0;
        // The running number makes each text distinct, so an element that ends up in the wrong
        // place cannot pass for the right one.
        auto strNew = [&] { return "element " + std::to_string(nMade++) + " long enough to live on the heap"; };
        for (int nStep = 0; nStep < 400; ++nStep) {
            const INT_PTR n = INT_PTR(v.size());
            // Eleven outcomes for ten labelled cases and the default. Removals near the front and
            // additions have two labels each and so come up twice as often as the other edits.
            switch (nPick(11)) {
            case 0:
            case 1:
                // From the front, or near it.
                if (n > 0) {
                    // Half of the removals start exactly at the front and the rest at one of the
                    // first four elements. The count is then limited by n - i, so the range never
                    // runs past the end: with n = 5 and i = 3, k is 1 or 2.
                    const INT_PTR i = nPick(2) == 0 ? 0 : nPick(size_t(std::min<INT_PTR>(n, 4)));
                    const INT_PTR k = 1 + nPick(size_t(std::min<INT_PTR>(n - i, 3)));
                    a.RemoveAt(i, k);
                    v.erase(v.begin() + i, v.begin() + i + k);
                }
                break;
            case 2:
                // Anywhere.
                if (n > 0) {
                    const INT_PTR i = nPick(size_t(n));
                    a.RemoveAt(i);
                    v.erase(v.begin() + i);
                }
                break;
            case 3:
            case 4: {
                const std::string str = strNew();
                a.Add(str.c_str());
                v.push_back(str);
                break;
            }
            case 5: {
                // The index can lie up to two places past the end, which tests insertion with a
                // gap.
                const INT_PTR i = nPick(size_t(n) + 3), k = 1 + nPick(3);
                const std::string str = strNew();
                a.InsertAt(i, str.c_str(), k);
                // The vector cannot insert past its end, so it is first padded with empty strings
                // as the array pads itself. With n = 4 and i = 6, indexes 4 and 5 become empty and
                // the new text starts at 6.
                if (i > n)
                    v.resize(size_t(i));
                v.insert(v.begin() + i, size_t(k), str);
                break;
            }
            case 6: {
                // The new size lies between 0 and n + 7, so the same case covers emptying,
                // shrinking, no change and growth.
                const INT_PTR nNew = nPick(size_t(n) + 8);
                a.SetSize(nNew);
                v.resize(size_t(nNew));
                break;
            }
            case 7:
                a.FreeExtra();
                break;
            case 8:
                // Each self-append doubles the array, so the limit of 200 keeps the sizes from
                // running away over 400 steps.
                if (n > 0 && n < 200) {
                    a.Append(a);
                    // The vector is copied first because inserting a range of its own elements
                    // into it is not allowed.
                    const std::vector<std::string> vBefore = v;
                    v.insert(v.end(), vBefore.begin(), vBefore.end());
                }
                break;
            case 9: {
                // The contents make a round trip through a second array, so Copy is tested both
                // into a new array and into one that has just been emptied.
                CStringArray b;
                b.Copy(a);
                a.RemoveAll();
                a.Copy(b);
                break;
            }
            default:
                if (n > 0) {
                    const INT_PTR i = nPick(size_t(n));
                    const std::string str = strNew();
                    a[i] = str.c_str();
                    v[size_t(i)] = str;
                }
                break;
            }
            // Comparing after each step stops at the edit that broke the contents. ASSERT ends the
            // test there, since later differences would only follow from the first.
            ASSERT_EQ(Items(a), v) << "after step " << nStep;
        }
    }
}

// A long array emptied from its front moves none of the elements that
// stay; a removal elsewhere moves none before the gap.
TEST(CollArray, ARemovalFromTheFrontMovesNothingAndOneElsewhereNothingBeforeIt)
{
    CArray<int, int> a;
    for (int i = 0; i < 1000; i++)
        a.Add(i);
    for (int i = 0; i < 500; i++) {
        // The address of the second element is taken before the removal. If the array only moves
        // its start forward, that same address is where the data begins afterwards; had it shifted
        // the elements down, the start would have stayed put.
        const int* pSecond = &a.GetData()[1];
        a.RemoveAt(0);
        ASSERT_EQ(a.GetData(), pSecond) << "removal " << i;
    }
    const int* pSecondBefore = &a.GetData()[1];
    // The array now holds 500 to 999, so this takes out 502, 503 and 504. The two elements before
    // the gap must keep their addresses.
    a.RemoveAt(2, 3);
    EXPECT_EQ(&a.GetData()[1], pSecondBefore);
    std::vector<int> v;
    for (int i = 500; i < 1000; i++)
        if (i < 502 || i > 504)
            v.push_back(i);
    EXPECT_EQ(Items(a), v);
    // The room left in front serves the growth that follows.
    for (int i = 0; i < 600; i++)
        a.Add(i);
    // 1000 - 500 - 3 leaves 497 elements, and 600 more make 1097. Index 1096 holds the last value
    // added, 599.
    EXPECT_EQ(a.GetSize(), 1097);
    EXPECT_EQ(a[0], 500);
    EXPECT_EQ(a[1096], 599);
}

// An array emptied for a refill keeps its whole block, the room a removal
// from the front left included: the refill lies where the first fill began,
// while another array made meanwhile takes a block of its own.
TEST(CollArray, AnArrayEmptiedKeepingItsRoomIsRefilledInItsOwnBlock)
{
    CArray<int, int> a;
    for (int i = 0; i < 10; i++)
        a.Add(i);
    // Taken before the removal, so it marks the start of the first fill and not the later start
    // three elements further on.
    const int* pBlock = a.GetData();
    a.RemoveAt(0, 3);
    a.KvEmptyKeepRoom();
    EXPECT_EQ(a.GetSize(), 0);
    // If emptying had released the block, this array of the same size could be given it, and the
    // refill would then have to lie elsewhere.
    CArray<int, int> other;
    for (int i = 0; i < 10; i++)
        other.Add(i);
    for (int i = 0; i < 10; i++)
        a.Add(100 + i);
    EXPECT_EQ(a.GetData(), pBlock);
    EXPECT_EQ(Items(a), (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107, 108, 109}));
    // A step given with the emptying sizes the first block, as SetSize's does.
    CArray<int, int> never;
    // Called on an array without a block, this allocates nothing yet. The step of 4 takes effect
    // at the first Add, whose block then takes four elements without moving.
    never.KvEmptyKeepRoom(4);
    EXPECT_EQ(never.GetSize(), 0);
    EXPECT_EQ(never.GetData(), nullptr);
    never.Add(1);
    const int* pFirst = never.GetData();
    for (int i = 2; i <= 4; i++)
        never.Add(i);
    EXPECT_EQ(never.GetData(), pFirst);
    EXPECT_EQ(Items(never), (std::vector<int>{1, 2, 3, 4}));
}

// Room asked for ahead keeps the elements as they were, the room a removal
// from the front left included, and takes the adds that fill it in place.
TEST(CollArray, RoomAskedForAheadTakesTheAddsThatFillItInPlace)
{
    CArray<int, int> a;
    for (int i = 0; i < 5; i++)
        a.Add(i);
    a.RemoveAt(0, 2);
    a.KvReserveRoom(40);
    EXPECT_EQ(Items(a), (std::vector<int>{2, 3, 4}));
    const int* pData = a.GetData();
    // The 37 values from 5 to 41 join the three that are left and make exactly the 40 reserved.
    // Reserved room thus counts the elements already held, and index 39 holds 41.
    for (int i = 5; i < 42; i++)
        a.Add(i);
    EXPECT_EQ(a.GetData(), pData);
    EXPECT_EQ(a.GetSize(), 40);
    EXPECT_EQ(a[0], 2);
    EXPECT_EQ(a[39], 41);
    // Less than it holds changes nothing.
    a.KvReserveRoom(3);
    EXPECT_EQ(a.GetData(), pData);
    EXPECT_EQ(a.GetSize(), 40);
}

// Every change, and every hand-out of something through which the array
// can be changed, moves its version on; a read does not. No two arrays,
// not even one made where another lay, show the same version.
TEST(CollArray, EveryChangeMovesTheVersionOnAndNoReadDoes)
{
    struct Case
    {
        const char* pszName;
        std::function<void(CObArray&)> fn;
        // Tells whether the version must differ after the call. Writable access counts as a change
        // even if nothing is written, because the array cannot see what is done with the reference
        // or pointer it gave out.
        bool bChanges;
    };
    CCollThing thing(1);
    const Case aCases[] = {
        {"Add", [&](CObArray& a) { a.Add(&thing); }, true},
        {"SetAt", [&](CObArray& a) { a.SetAt(0, &thing); }, true},
        {"SetAtGrow", [&](CObArray& a) { a.SetAtGrow(5, &thing); }, true},
        {"InsertAt", [&](CObArray& a) { a.InsertAt(1, &thing); }, true},
        {"InsertAt an array", [&](CObArray& a) { CObArray b; b.Add(&thing); a.InsertAt(0, &b); }, true},
        {"RemoveAt the first", [](CObArray& a) { a.RemoveAt(0); }, true},
        {"RemoveAt the last", [](CObArray& a) { a.RemoveAt(a.GetSize() - 1); }, true},
        {"RemoveAll", [](CObArray& a) { a.RemoveAll(); }, true},
        {"KvEmptyKeepRoom", [](CObArray& a) { a.KvEmptyKeepRoom(); }, true},
        {"SetSize", [](CObArray& a) { a.SetSize(2); }, true},
        {"FreeExtra", [](CObArray& a) { a.FreeExtra(); }, true},
        {"Append", [](CObArray& a) { a.Append(a); }, true},
        {"Copy", [&](CObArray& a) { CObArray b; b.Add(&thing); a.Copy(b); }, true},
        {"operator[] written", [&](CObArray& a) { a[1] = &thing; }, true},
        {"ElementAt written", [&](CObArray& a) { a.ElementAt(1) = &thing; }, true},
        {"GetAt written", [&](CObArray& a) { a.GetAt(1) = &thing; }, true},
        {"GetData written", [&](CObArray& a) { a.GetData()[2] = &thing; }, true},
        {"read", [](CObArray& a) {
             // Reading through a const reference picks the const overloads. The same calls on a
             // itself would hand out writable access and move the version on.
             const CObArray& c = a;
             (void)c.GetAt(0);
             (void)c[1];
             (void)c.ElementAt(2);
             (void)c.GetData();
             (void)c.GetSize();
         }, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCollThing a0(0), a1(0), a2(0);
        // Three elements give indexes 1 and 2, used by the cases, something to refer to. The
        // objects are declared before the array and so outlive it.
        CObArray a;
        a.Add(&a0);
        a.Add(&a1);
        a.Add(&a2);
        const unsigned long long nBefore = a.KvVersion();
        c.fn(a);
        EXPECT_EQ(a.KvVersion() != nBefore, c.bChanges);
    }
    std::vector<unsigned long long> aSeen;
    for (int i = 0; i < 3; i++) {
        // The same steps, most likely at the same address each time.
        alignas(CObArray) unsigned char buffer[sizeof(CObArray)];
        // Placement new builds each array in the local buffer, so a version derived from the
        // address or from the number of edits would repeat. Nothing destroys such an object
        // automatically, hence the explicit destructor call.
        auto* p = new (buffer) CObArray;
        p->Add(&thing);
        aSeen.push_back(p->KvVersion());
        p->~CObArray();
    }
    EXPECT_NE(aSeen[0], aSeen[1]);
    EXPECT_NE(aSeen[1], aSeen[2]);
    EXPECT_NE(aSeen[0], aSeen[2]);
}

// The 3D window's render thread reads the document's arrays through writable
// hand-outs while the main thread changes them: whatever the other thread
// does meanwhile, a change after an ask moves the next ask's number on.
TEST(CollArray, AChangeAfterAnAskMovesTheNumberOnWhileAnotherThreadTouchesTheArray)
{
    CCollThing thing(1);
    CObArray a;
    a.Add(&thing);
    // The other thread reads an element this one does not write.
    a.Add(&thing);
    std::atomic<bool> bStop {false};
    std::atomic<bool> bStarted {false};
    std::thread other([&] {
        // A store to a volatile pointer cannot be dropped, so the compiler has to keep the reads
        // in the loop.
        CObject* volatile pSeen = nullptr;
        bStarted = true;
        while (!bStop.load(std::memory_order_relaxed))
            pSeen = a[1];
        (void)pSeen;
    });
    // Waits until the other thread runs; otherwise much of the loop below could finish before
    // there is any overlap to test.
    while (!bStarted)
    {
    }
    int nMissed = 0;
    for (int i = 0; i < 200000; ++i)
    {
        // This ask, the write and the next ask form one trial. The other thread's hand-outs may
        // move the number too, but it must never come out equal after the write between the two
        // asks.
        const unsigned long long nSeen = a.KvVersion();
        a[0] = &thing;
        nMissed += a.KvVersion() == nSeen ? 1 : 0;
    }
    // The thread is stopped and joined before the result is judged. Destroying a std::thread that
    // is still joinable would end the program.
    bStop = true;
    other.join();
    EXPECT_EQ(nMissed, 0);
}

TEST(CollArray, TypedPointerArrayGivesTheElementType)
{
    CCollThing a(1), b(2);
    CTypedPtrArray<CObArray, CCollThing*> arr;
    arr.Add(&a);
    // Grows from one element to three and leaves index 1 null, which the next line fills before it
    // is read.
    arr.SetAtGrow(2, &b);
    arr[1] = &b;
    EXPECT_EQ(arr.GetAt(0)->m_n, 1);
    EXPECT_EQ(arr[1]->m_n, 2);
    EXPECT_EQ(arr.ElementAt(2), &b);
    EXPECT_EQ(arr.GetData()[0], &a);
    CTypedPtrArray<CPtrArray, int*> ints;
    int x = 5;
    ints.Add(&x);
    EXPECT_EQ(*ints[0], 5);
}

TEST(CollList, PositionsWalkBothWaysAndSurviveOtherRemovals)
{
    CStringList list;
    // Positions of b and d are kept through the insertions and removals below. A position stays
    // valid until its own element is removed, whatever happens to its neighbours.
    POSITION posB = list.AddTail("b");
    list.AddHead("a");
    POSITION posD = list.AddTail("d");
    list.InsertBefore(posD, "c");
    list.InsertAfter(posD, "e");
    // A null position is allowed here: InsertBefore then adds at the head and InsertAfter at the
    // tail. Reading, writing or removing at a null position is refused instead.
    list.InsertBefore(NULL, "head");
    list.InsertAfter(NULL, "tail");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"head", "a", "b", "c", "d", "e", "tail"}));

    std::vector<std::string> back;
    for (POSITION pos = list.GetTailPosition(); pos;)
        back.push_back(list.GetPrev(pos).GetString());
    EXPECT_EQ(back, (std::vector<std::string>{"tail", "e", "d", "c", "b", "a", "head"}));

    EXPECT_STREQ(list.RemoveHead(), "head");
    EXPECT_STREQ(list.RemoveTail(), "tail");
    list.RemoveAt(list.Find("c"));
    EXPECT_STREQ(list.GetAt(posB), "b");
    list.SetAt(posD, "D");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b", "D", "e"}));
    EXPECT_EQ(list.FindIndex(2), posD);
    // Four elements are left, so 3 is the last index. FindIndex answers an index out of range with
    // null and does not throw, unlike the array accessors.
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.Find("b", posB), nullptr) << "the search starts after the position";
    EXPECT_EQ(list.Find("missing"), nullptr);
    EXPECT_STREQ(list.GetHead(), "a");
    EXPECT_STREQ(list.GetTail(), "e");
    EXPECT_EQ(list.GetCount(), 4);
}

TEST(CollList, ListsAddedToListsAndToThemselves)
{
    CStringList a, b;
    a.AddTail("1");
    a.AddTail("2");
    b.AddTail("x");
    // The added list keeps its own order at the front: 1 2 x and not 2 1 x.
    b.AddHead(&a);
    b.AddTail(&a);
    EXPECT_EQ(Items(b), (std::vector<std::string>{"1", "2", "x", "1", "2"}));
    // The list doubles with each call, from 2 to 4 and then to 8. A walk that also followed the
    // nodes it was adding would not end.
    a.AddTail(&a);
    a.AddHead(&a);
    EXPECT_EQ(Items(a), (std::vector<std::string>{"1", "2", "1", "2", "1", "2", "1", "2"}));
}

TEST(CollList, NodesFreedAndTakenAgainAcrossBlocksKeepTheirElements)
{
    // A block of three nodes: removals in the middle hand their nodes to the
    // next insertions, and emptying the list releases every block.
    CStringList list(3);
    std::vector<std::string> expect;
    // The second round refills the list after RemoveAll, so it also tests that the bookkeeping of
    // free nodes starts afresh.
    for (int round = 0; round < 2; round++) {
        for (int i = 0; i < 50; i++) {
            std::string text = "element number " + std::to_string(i) + " long enough for the heap";
            list.AddTail(text.c_str());
            expect.push_back(text);
        }
        // Going from the back keeps the lower indexes unchanged, so i means the same element in
        // the list and in the vector. This removes 17 of the 50.
        for (int i = 48; i >= 0; i -= 3) {
            POSITION pos = list.FindIndex(i);
            list.RemoveAt(pos);
            expect.erase(expect.begin() + i);
        }
        for (int i = 0; i < 10; i++) {
            std::string text = "again " + std::to_string(i);
            list.InsertAfter(list.FindIndex(i * 2), text.c_str());
            // Inserting after index i * 2 puts the new element at i * 2 + 1, the index at which
            // the vector inserts in front.
            expect.insert(expect.begin() + i * 2 + 1, text);
        }
        EXPECT_EQ(Items(list), expect);
        EXPECT_EQ(list.GetCount(), (INT_PTR)expect.size());
        list.RemoveAll();
        expect.clear();
        EXPECT_TRUE(list.IsEmpty());
    }
    CStringList zero(0);
    zero.AddTail("a block size of zero still holds elements");
    EXPECT_EQ(zero.GetCount(), 1);
}

TEST(CollList, EmptyListsAndNullPositionsThrow)
{
    CObList list;
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetHead(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetTail(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveHead(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveTail(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetAt(NULL); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveAt(NULL); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.SetAt(NULL, nullptr); }));
    // GetNext takes the position by reference to move it on, so the null has to be in a variable.
    EXPECT_TRUE(ThrowsInvalidArg([&] {
        POSITION pos = NULL;
        list.GetNext(pos);
    }));
    EXPECT_TRUE(list.IsEmpty());
}

TEST(CollList, TypedPointerList)
{
    CCollThing a(1), b(2);
    CTypedPtrList<CObList, CCollThing*> list;
    list.AddTail(&a);
    list.AddTail(&b);
    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(pos)->m_n, 1);
    EXPECT_EQ(list.GetNext(pos)->m_n, 2);
    EXPECT_EQ(pos, nullptr);
    // GetHead on a list that is not const gives a typed reference, so the assignment replaces the
    // first element itself and both removals then return b.
    list.GetHead() = &b;
    EXPECT_EQ(list.RemoveHead(), &b);
    EXPECT_EQ(list.RemoveTail(), &b);
}

TEST(CollMap, IntegerKeysHashByTheMinimalStandardMultiplier)
{
    // The keys lie on both sides of 127773, the quotient of 2147483647 and 16807, where a method
    // that splits the key to avoid 64-bit products changes branch. The negative keys and the two
    // extremes test the sign handling.
    const LONG keys[] = {0, 1, 7, 11, 127772, 127773, 200000, 2147483647, -1, -127773, (LONG)0x80000000};
    for (LONG key : keys) {
        // The 64-bit product cannot overflow. The C++ remainder takes the sign of the key, so a
        // negative one is moved up by the modulus: key -1 gives -16807 and then 2147466840.
        LONGLONG llExpected = ((LONGLONG)key * 16807) % 2147483647;
        if (llExpected < 0)
            llExpected += 2147483647;
        EXPECT_EQ(HashKey<LONG>(key), (UINT)llExpected) << key;
    }
    EXPECT_EQ(HashKey<WORD>(3), 3u * 16807u);
}

TEST(CollMap, BucketOrderOfTheJobTextMap)
{
    // Entered 7..11, then 0..6, into 10 buckets: the stored order of the
    // job-text map of a template file.
    CMap<int, int, CString, LPCTSTR> map;
    // The bucket is the hash modulo 10, so the table size decides the order and has to be set
    // before the entries go in.
    map.InitHashTable(10);
    for (int key = 7; key <= 11; key++)
        map.SetAt(key, "");
    for (int key = 0; key <= 6; key++)
        map.SetAt(key, "");
    std::vector<int> order;
    int key;
    CString value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        order.push_back(key);
    }
    // The walk goes from bucket 0 to 9 with the newest entry first in each. Keys 0 and 10 both
    // fall in bucket 0, and 0 was entered later, so it leads; 1 and 11 share bucket 7 in the same
    // way.
    EXPECT_EQ(order, (std::vector<int>{0, 10, 3, 6, 9, 2, 5, 8, 1, 11, 4, 7}));
}

TEST(CollMap, RemovingWhileIterating)
{
    CMap<int, int, int, int> map;
    for (int i = 0; i < 100; i++)
        map[i] = i * i;
    EXPECT_EQ(map.GetCount(), 100);
    int nSeen = 0, nSum = 0;
    int key, value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        // The position has already moved to the next entry when the call returns, so removing the
        // key just read does not disturb the walk.
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(value, key * key);
        nSeen++;
        nSum += key;
        if (key % 2 == 0) {
            EXPECT_TRUE(map.RemoveKey(key));
        }
    }
    // A hundred visits with the key sum 0 + 1 + ... + 99 = 4950 show that no entry was skipped or
    // seen twice despite the removals.
    EXPECT_EQ(nSeen, 100);
    EXPECT_EQ(nSum, 4950);
    EXPECT_EQ(map.GetCount(), 50);
    EXPECT_FALSE(map.Lookup(4, value));
    EXPECT_TRUE(map.Lookup(5, value));
    EXPECT_EQ(value, 25);
    EXPECT_FALSE(map.RemoveKey(4));

    map.InitHashTable(7);
    EXPECT_EQ(map.GetCount(), 50) << "a new table keeps the entries";
    EXPECT_TRUE(map.Lookup(99, value));
    map.RemoveAll();
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    EXPECT_EQ(map[3], 0) << "operator[] adds a zero value";
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(CollMap, EntriesRemovedAndAddedAgainAcrossBlocksKeepTheirValues)
{
    CMap<int, int, CString, LPCSTR> map(4);
    for (int round = 0; round < 2; round++) {
        for (int i = 0; i < 100; i++)
            map.SetAt(i, CString("value ") + CString(std::to_string(i).c_str()) + " long enough for the heap");
        for (int i = 0; i < 100; i += 2)
            EXPECT_TRUE(map.RemoveKey(i));
        // Changing the table size while half of the entries have been removed makes the remaining
        // 50 find new buckets, before the additions below reuse the freed entries.
        map.InitHashTable(31);
        for (int i = 200; i < 230; i++)
            map[i] = "again";
        // 100 entered, 50 even keys removed and 30 added make 80.
        EXPECT_EQ(map.GetCount(), 80);
        CString value;
        EXPECT_FALSE(map.Lookup(4, value));
        ASSERT_TRUE(map.Lookup(51, value));
        EXPECT_STREQ(value, "value 51 long enough for the heap");
        ASSERT_TRUE(map.Lookup(229, value));
        EXPECT_STREQ(value, "again");
        map.RemoveAll();
        EXPECT_TRUE(map.IsEmpty());
    }
}

TEST(CollMap, StringKeysCompareExactly)
{
    CMapStringToString map;
    map.SetAt("Key", "upper");
    map["key"] = "lower";
    // The key exists already, so this replaces its value and the count stays at 2.
    map.SetAt("Key", "again");
    CString value;
    EXPECT_EQ(map.GetCount(), 2);
    ASSERT_TRUE(map.Lookup("Key", value));
    EXPECT_STREQ(value, "again");
    ASSERT_TRUE(map.Lookup("key", value));
    EXPECT_STREQ(value, "lower");
    EXPECT_FALSE(map.Lookup("KEY", value));
    EXPECT_TRUE(map.RemoveKey("key"));
    EXPECT_FALSE(map.Lookup("key", value));

    // PLookup gives the stored pair itself, or null for a key that is not there, so the pointer is
    // checked before use.
    const CMapStringToString::CPair* pPair = map.PLookup("Key");
    ASSERT_NE(pPair, nullptr);
    EXPECT_STREQ(pPair->value, "again");
}

TEST(CollMap, TypedPointerMaps)
{
    CCollThing a(1), b(2);
    CTypedPtrMap<CMapStringToPtr, CString, CCollThing*> byName;
    byName.SetAt("a", &a);
    byName["b"] = &b;
    // Lookup and GetNextAssoc write their result through a reference of the derived pointer type,
    // so p needs no cast.
    CCollThing* p = nullptr;
    ASSERT_TRUE(byName.Lookup("b", p));
    EXPECT_EQ(p->m_n, 2);
    CString name;
    POSITION pos = byName.GetStartPosition();
    int nSum = 0;
    while (pos) {
        byName.GetNextAssoc(pos, name, p);
        nSum += p->m_n;
    }
    EXPECT_EQ(nSum, 3);

    CTypedPtrMap<CMapWordToOb, WORD, CCollThing*> byNumber;
    byNumber[7] = &a;
    EXPECT_TRUE(byNumber.Lookup(7, p));
    EXPECT_EQ(p, &a);
    EXPECT_TRUE(byNumber.RemoveKey(7));
    EXPECT_FALSE(byNumber.Lookup(7, p));
}

TEST(CollRuntime, FrameworkNamesAndBases)
{
    struct Case
    {
        const char* pszName;
        // Whether the class can be created from an archive. The list mixes both kinds, so a wrong
        // flag in either direction shows.
        bool bSerial;
    };
    const Case cases[] = {
        {"CObArray", true},        {"CStringArray", true},    {"CByteArray", true},
        {"CWordArray", true},      {"CDWordArray", true},     {"CUIntArray", false},
        {"CPtrArray", false},      {"CObList", true},         {"CStringList", true},
        {"CPtrList", false},       {"CMapStringToOb", true},  {"CMapStringToString", true},
        {"CMapWordToOb", true},    {"CMapStringToPtr", false}, {"CMapPtrToPtr", false},
        {"CMapPtrToWord", false},  {"CMapWordToPtr", false},
    };
    for (const Case& c : cases) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(c.pszName);
        ASSERT_NE(pClass, nullptr) << c.pszName;
        EXPECT_EQ(pClass->IsSerializable() != FALSE, c.bSerial) << c.pszName;
        EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CObject))) << c.pszName;
    }
    // The object is built from its class name alone and comes back as a CObject pointer that the
    // caller has to delete.
    CObject* pOb = CRuntimeClass::CreateObject("CStringArray");
    ASSERT_NE(pOb, nullptr);
    EXPECT_NE(DYNAMIC_DOWNCAST(CStringArray, pOb), nullptr);
    // A class that is neither the object's own nor one of its bases gives null, so the two array
    // classes are not taken for each other.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CObArray, pOb), nullptr);
    delete pOb;
}

} // namespace kv_colltest
