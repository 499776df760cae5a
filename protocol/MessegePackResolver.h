#pragma once

// The serializer set-up: run once at start-up, before the first message is encoded. It builds the unions'
// key and type tables and logs "[MessegePackResolver] serializer registered"; a second call does nothing.
// The codec itself needs no registration (every formatter is chosen at compile time), so encoding before it
// still works.
class MessegePackResolver {
public:
    static void Initialize();
    static bool serializerRegistered();
};
