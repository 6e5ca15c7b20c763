// placeholder so the library has a translation unit
namespace tolvik { void booking_placeholder() {} }
