/*
 * Maps a member type to a picture number through two nested switches; the web kind counts for type
 * 7 alone, and unlisted types give 1.
 */
#include "truss/MemberTextureCode.h"

int nGetMemberTextureCode(int nMemberType, int nWebKind)
{
    switch (nMemberType) {
    case 7:
        switch (nWebKind) {
        case 1: return 5;
        case 2: return 6;
        case 3: return 7;
        case 4: return 11;
        case 5: return 8;
        case 6: return 9;
        case 7: return 12;
        default: return 4;
        }
    case 8: return 2;
    case 9:
    case 10: return 3;
    case 12: return 10;
    default: return 1;
    }
}
