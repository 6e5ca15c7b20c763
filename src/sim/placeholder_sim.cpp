// placeholder so the library has a translation unit
namespace tolvik { void sim_placeholder() {} }
