// placeholder so the library has a translation unit
namespace tolvik { void quote_placeholder() {} }
