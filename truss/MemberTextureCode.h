// Which picture of the 3D view a truss member wears, by its member type and,
// for metal webs, its web kind.
#pragma once

// 1 profile, 2 plywood, 3 timber, 4..12 the metal-web pictures (10 the
// web tab).
int nGetMemberTextureCode(int nMemberType, int nWebKind);
