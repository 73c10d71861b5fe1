// Only the SSE2 routines are used, so that every processor draws the same pixels.
namespace SkOpts {
void Init_ssse3() {}
void Init_sse41() {}
}  // namespace SkOpts
