// The resources this test program carries in itself, as the KapViewer
// executable carries its own: an application icon 128, one green pixel
// (a bitmap file), in the resource compiler's layout.
extern "C" {
extern const unsigned char kv_program_resource_blob[] = {
    'K', 'V', 'R', 'E', 'S', '1', 0, 0, 1, 0, 0, 0,
    // type "ICON", id 128, 58 bytes
    4, 0, 0, 0, 'I', 'C', 'O', 'N', 128, 0, 0, 0, 58, 0, 0, 0,
    // file header: "BM", file size, reserved, offset of the pixels
    'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
    // information header: 1 x 1 pixels, one plane, 24 bits, uncompressed
    40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // blue, green, red, padding
    0, 200, 0, 0};
extern const unsigned int kv_program_resource_blob_size = sizeof(kv_program_resource_blob);
}
