// Proves the browser build's libraries link and work together in a page: a WebGL 2 context,
// sounds, falling dice physics, a store that survives a reload, and shaped right-to-left text.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <btBulletDynamicsCommon.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <fribidi.h>
#include <ft2build.h>
#include <hb-ft.h>
#include <hb.h>
#include <sqlite3.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The store, font and sound paths lie in the page's virtual file system; the store folder is the
// one mounted on IndexedDB, so the database file must stay inside it to survive a reload.
constexpr const char* StoreFolder = "/store";
constexpr const char* StoreFile = "/store/linkcheck.db";
constexpr const char* FontFile = "/fonts/DejaVuSans.ttf";
constexpr const char* SoundFolder = "/sounds/";
// At 1/60 s a frame this is 3 s of simulated time. Falling about 4.5 m takes a little under 1 s,
// which leaves some 2 s for the box to tumble and settle.
constexpr int PhysicsFrames = 180;
constexpr int CanvasWidth = 270;
constexpr int CanvasHeight = 480;
// The shaped word is drawn from a bitmap of this size, one texel a pixel of the canvas.
constexpr int LineWidth = 128;
constexpr int LineHeight = 48;

// A glyph of a shaped run and where HarfBuzz put it, in pixels from the run's start.
struct PlacedGlyph {
    // The glyph's index in the font, not a character code; 0 is the font's missing glyph.
    uint32_t id;
    int x;
    // Grows upwards, as in HarfBuzz, while the rows of the bitmap grow downwards.
    int y;
};

// One named check with what it saw, reported to the page as JSON.
struct Check {
    std::string name;
    bool ok = false;
    std::string detail;
};

// Makes a JSON string of the text with its quotes around it: a"b becomes "a\"b". Backslashes are
// escaped too, and the other characters pass unchanged.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// A box of half size 0.5 dropped from 5 m onto a ground plane; it should come to rest on it.
class FallingBox {
public:
    // The ground is the plane y = 0 with mass 0, which Bullet treats as immovable. The box starts
    // tilted about all three axes, so it has to tumble onto a face before its centre can rest at
    // 0.5 m.
    FallingBox()
        : _dispatcher(&_configuration),
          _world(&_dispatcher, &_broadphase, &_solver, &_configuration),
          _groundShape(btVector3(0, 1, 0), 0),
          _groundBody(0, nullptr, &_groundShape),
          _boxShape(btVector3(0.5f, 0.5f, 0.5f)),
          _boxMotion(btTransform(btQuaternion(0.3f, 0.2f, 0.1f), btVector3(0, 5, 0))),
          _boxBody(BoxInfo(_boxMotion, _boxShape)) {
        _world.setGravity(btVector3(0, -9.81f, 0));
        _world.addRigidBody(&_groundBody);
        _world.addRigidBody(&_boxBody);
    }
    // Members are destroyed in reverse order, the bodies before the world, so the world must let
    // go of them here or it would hold pointers to dead bodies.
    ~FallingBox() {
        _world.removeRigidBody(&_boxBody);
        _world.removeRigidBody(&_groundBody);
    }
    // The world and the bodies point at sibling members, so a copy would point into the object it
    // was copied from.
    FallingBox(const FallingBox&) = delete;
    FallingBox& operator=(const FallingBox&) = delete;

    // Advances exactly 1/60 s in two fixed substeps of 1/120 s, whatever time really passed, so
    // the result does not depend on the device's frame rate.
    void Step() { _world.stepSimulation(1.0f / 60.0f, 4, 1.0f / 120.0f); }
    float Height() const { return _boxBody.getCenterOfMassPosition().getY(); }
    bool Asleep() const { return !_boxBody.isActive(); }

private:
    // Static because it runs in the initialiser list, before the box's body exists. The body keeps
    // the two pointers, so both objects must outlive it.
    static btRigidBody::btRigidBodyConstructionInfo BoxInfo(btMotionState& motion,
                                                            btCollisionShape& shape) {
        btVector3 inertia;
        // The mass here must match the one given to the body. Bullet takes a zero inertia to mean
        // that the body cannot turn, so the box would never tip flat.
        shape.calculateLocalInertia(1.0f, inertia);
        return btRigidBody::btRigidBodyConstructionInfo(1.0f, &motion, &shape, inertia);
    }

    // The order of declaration is the order of construction: the world needs the four objects
    // above it, and each body needs its shape, and the box its motion state too.
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    btStaticPlaneShape _groundShape;
    btRigidBody _groundBody;
    btBoxShape _boxShape;
    btDefaultMotionState _boxMotion;
    btRigidBody _boxBody;
};

// Runs the checks in two stages. Start does those that finish at once and starts the asynchronous
// read of the store; Frame, called by the browser, then draws, steps the physics and moves the
// store along until both have ended. Results gather in _checks through Add, and Publish hands them
// to the page.
class LinkCheck {
public:
    LinkCheck() = default;
    // The context is deleted before the window it was made for; either is null if CheckVideo did
    // not get that far.
    ~LinkCheck() {
        if (_context != nullptr) {
            SDL_GL_DeleteContext(_context);
        }
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
        }
    }
    LinkCheck(const LinkCheck&) = delete;
    LinkCheck& operator=(const LinkCheck&) = delete;

    void Start() {
        // The order matters: CheckVideo starts SDL with the audio that the mixer needs, and
        // CheckText fills _line, which PrepareDrawing uploads once as a texture.
        CheckVideo();
        CheckSounds();
        CheckText();
        if (_context != nullptr) {
            PrepareDrawing();
        }
        // The IndexedDB behind the store folder is read back before the store is opened.
        EM_ASM(
            {
                FS.mkdir(UTF8ToString($0));
                FS.mount(IDBFS, {}, UTF8ToString($0));
                FS.syncfs(
                    true, function(error) { Module.storeLoaded = error ? 'failed' : 'ok'; });
            },
            StoreFolder);
        // A rate of 0 follows the browser's animation frames. The last argument makes Emscripten
        // leave main by a throw, so nothing after this call runs. The read begun above is still
        // under way; AdvanceStore polls for its end.
        emscripten_set_main_loop_arg(&LinkCheck::FrameThunk, this, 0, 1);
    }

private:
    // Emscripten's loop takes a plain function and a pointer, so this turns the pointer back into
    // the object.
    static void FrameThunk(void* self) { static_cast<LinkCheck*>(self)->Frame(); }

    void Frame() {
        ++_frames;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_FINGERDOWN) {
                ++_taps;
            }
        }
        // The canvas turns green once every check has passed, red if one failed.
        bool done = _physicsFrames >= PhysicsFrames && _storeState == StoreState::Saved;
        // The flag was taken before this frame's physics and store steps, so the colour changes in
        // the frame after the last check ends. A failed store also counts as ended, so the canvas
        // turns red instead of staying grey.
        glClearColor(done ? (AllPassed() ? 0.1f : 0.8f) : 0.2f,
                     done ? (AllPassed() ? 0.6f : 0.1f) : 0.2f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawLine();
        SDL_GL_SwapWindow(_window);

        // One step a drawn frame; the counter stops at its limit, so the result is added once.
        if (_physicsFrames < PhysicsFrames) {
            _box.Step();
            if (++_physicsFrames == PhysicsFrames) {
                float height = _box.Height();
                // Lying on a face, the centre is at 0.5 m, with 0.05 m allowed for contact slack.
                // A box standing on an edge would have its centre at about 0.71 m, and one that
                // fell through the ground would be below 0. Sleep is reported but not required.
                Add("physics", height > 0.45f && height < 0.55f,
                    "box at " + std::to_string(height) + " m after " +
                        std::to_string(PhysicsFrames) + " frames" +
                        (_box.Asleep() ? ", asleep" : ", awake"));
            }
        }
        AdvanceStore();
        // Twice a second at 60 Hz while checks are running, then every frame, so that taps made
        // after the end still reach the page.
        if (done || _frames % 30 == 0) {
            Publish(done);
        }
    }

    // An early return leaves _context null, which makes Start skip PrepareDrawing.
    void CheckVideo() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
            Add("video", false, std::string("SDL_Init: ") + SDL_GetError());
            return;
        }
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set first. Emscripten provides GLES 3.0 through WebGL 2.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        _window = SDL_CreateWindow("linkcheck", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   CanvasWidth, CanvasHeight, SDL_WINDOW_OPENGL);
        _context = _window != nullptr ? SDL_GL_CreateContext(_window) : nullptr;
        if (_context == nullptr) {
            Add("video", false, std::string("no GLES 3 context: ") + SDL_GetError());
            return;
        }
        auto version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        // The version string can be null, which must not reach std::string. Emscripten names a
        // WebGL 2 context OpenGL ES 3.0, so a fallback to WebGL 1 fails here.
        std::string shown = version != nullptr ? version : "none";
        Add("video", shown.find("OpenGL ES 3.0") != std::string::npos, shown);
    }

    void CheckSounds() {
        // Mix_Init returns the decoders that are ready, so having just one of the two fails the
        // comparison.
        if (Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG) != (MIX_INIT_MP3 | MIX_INIT_OGG) ||
            Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            Add("sound", false, std::string("mixer: ") + Mix_GetError());
            return;
        }
        std::string detail;
        bool ok = true;
        // One file for each format, so each decoder is tried by itself. The loop goes on after a
        // failure, so the detail covers all three.
        for (const char* file : {"clicRoll.wav", "clicDice.mp3", "menuMusic.ogg"}) {
            Mix_Chunk* chunk = Mix_LoadWAV((std::string(SoundFolder) + file).c_str());
            // Channel -1 asks for the first free one, and a negative result means that none could
            // play it.
            bool played = chunk != nullptr && Mix_PlayChannel(-1, chunk, 0) >= 0;
            ok = ok && played;
            // The byte count is that of the samples after conversion to the mixer's format, not
            // the size of the file, so it shows that decoding took place.
            detail += std::string(file) + ": " +
                      (chunk != nullptr ? std::to_string(chunk->alen) + " bytes" : Mix_GetError()) +
                      (played ? ", playing; " : ", not played; ");
            // The chunks stay loaded while they play; the page's end frees them.
        }
        Add("sound", ok, detail);
    }

    void CheckText() {
        // "Marhaba" in Arabic after a Latin word: FriBidi must find its right-to-left run and
        // HarfBuzz must pick the joined (initial, medial, final) forms of its letters.
        const std::u32string logical = U"Hi \u0645\u0631\u062D\u0628\u0627";
        std::vector<FriBidiChar> text(logical.begin(), logical.end());
        std::vector<FriBidiLevel> levels(text.size());
        std::vector<FriBidiCharType> types(text.size());
        std::vector<FriBidiBracketType> brackets(text.size());
        // FriBidi works in stages: the bracket types are derived from the character types, and the
        // levels from both.
        fribidi_get_bidi_types(text.data(), static_cast<FriBidiStrIndex>(text.size()),
                               types.data());
        fribidi_get_bracket_types(text.data(), static_cast<FriBidiStrIndex>(text.size()),
                                  types.data(), brackets.data());
        // Neutral on entry, so the first strong letter, the Latin H, decides the paragraph's
        // direction.
        FriBidiParType direction = FRIBIDI_PAR_ON;
        // FriBidi returns the highest level plus one, and 0 on failure. Latin at level 0 and
        // Arabic at level 1 therefore give 2.
        FriBidiLevel deepest = fribidi_get_par_embedding_levels_ex(
            types.data(), brackets.data(), static_cast<FriBidiStrIndex>(text.size()), &direction,
            levels.data());
        bool bidiOk =
            deepest == 2 && direction == FRIBIDI_PAR_LTR && levels[0] == 0 && levels.back() == 1;
        Add("bidi", bidiOk,
            "paragraph " + std::string(direction == FRIBIDI_PAR_LTR ? "LTR" : "RTL") +
                ", Arabic run at level " + std::to_string(levels.back()));

        FT_Library library = nullptr;
        FT_Face face = nullptr;
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, FontFile, 0, &face) != 0) {
            Add("text", false, std::string("FreeType could not open ") + FontFile);
            return;
        }
        // Must come before the HarfBuzz font is made, which takes its scale from the face's
        // current size.
        FT_Set_Pixel_Sizes(face, 0, 32);
        // The font holds its own reference to the face.
        hb_font_t* font = hb_ft_font_create_referenced(face);
        // Shapes one Arabic run into glyphs in visual order, left to right. Direction, script and
        // language are set by hand because HarfBuzz does not work them out in hb_shape.
        auto shape = [font](const std::u32string& run) {
            hb_buffer_t* buffer = hb_buffer_create();
            hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(run.data()),
                                static_cast<int>(run.size()), 0, -1);
            hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
            hb_buffer_set_script(buffer, HB_SCRIPT_ARABIC);
            hb_buffer_set_language(buffer, hb_language_from_string("ar", -1));
            hb_shape(font, buffer, nullptr, 0);
            unsigned count = 0;
            hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
            hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
            std::vector<PlacedGlyph> glyphs;
            // Kept in HarfBuzz's units of 1/64 pixel and divided only after adding, so rounding
            // does not build up: after two advances of 100 the pen is at 200 / 64 = 3, where
            // rounding each advance first would give 2.
            int pen = 0;
            for (unsigned i = 0; i < count; ++i) {
                // After shaping, the codepoint field holds the glyph's index in the font.
                glyphs.push_back({infos[i].codepoint, (pen + positions[i].x_offset) / 64,
                                  positions[i].y_offset / 64});
                pen += positions[i].x_advance;
            }
            // The info and position arrays belong to the buffer, so they are gone from here on;
            // the glyphs above are copies.
            hb_buffer_destroy(buffer);
            return glyphs;
        };
        // Skips the H, the i and the space, which leaves the five Arabic letters.
        std::vector<PlacedGlyph> word = shape(logical.substr(3));
        // Shaped alone, the letter takes its isolated form. The same letter beginning the word
        // must give another glyph, or no joining took place.
        std::vector<PlacedGlyph> meem = shape(U"\u0645");
        bool found = !word.empty();
        for (const PlacedGlyph& glyph : word) {
            found = found && glyph.id != 0;
        }
        // In right-to-left output the first letter of the word is the last glyph.
        bool joined = found && !meem.empty() && word.back().id != meem[0].id;
        int inked = RasteriseLine(face, word);
        Add("text", found && joined && inked > 0,
            std::to_string(word.size()) + " glyphs" + (joined ? ", joined forms" : ", unjoined") +
                ", " + std::to_string(inked) + " pixels inked");
        // The HarfBuzz font goes first, while its face is still open; closing the library then
        // discards the face as well.
        hb_font_destroy(font);
        FT_Done_FreeType(library);
    }

    // Renders the placed glyphs into _line (one byte of coverage a pixel, baseline at 3/4 of its
    // height); returns the pixels with any ink.
    int RasteriseLine(FT_Face face, const std::vector<PlacedGlyph>& glyphs) {
        _line.assign(LineWidth * LineHeight, 0);
        int inked = 0;
        for (const PlacedGlyph& glyph : glyphs) {
            // FreeType renders into the face's single glyph slot, which the next load overwrites,
            // so the pixels are copied within this pass. A glyph that fails to load adds no ink.
            if (FT_Load_Glyph(face, glyph.id, FT_LOAD_RENDER) != 0) {
                continue;
            }
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            int left = 8 + glyph.x + face->glyph->bitmap_left;
            // Image rows run down while the glyph's offset and bitmap_top run up, so both are
            // subtracted from the baseline at row 36: a bitmap_top of 20 with no offset starts at
            // row 16.
            int top = LineHeight * 3 / 4 - glyph.y - face->glyph->bitmap_top;
            for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
                for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
                    int x = left + column, y = top + row;
                    // Rows are pitch bytes apart, which can be more than the width.
                    uint8_t coverage = bitmap.buffer[row * bitmap.pitch + column];
                    if (x < 0 || y < 0 || x >= LineWidth || y >= LineHeight || coverage == 0) {
                        continue;
                    }
                    uint8_t& pixel = _line[y * LineWidth + x];
                    // Counts a pixel when it first gets ink, so it must come before the write
                    // below. Joined letters can overlap, and such a pixel counts once and keeps
                    // the stronger coverage.
                    inked += pixel == 0 ? 1 : 0;
                    pixel = std::max(pixel, coverage);
                }
            }
        }
        return inked;
    }

    // A GLSL ES 3.00 program that draws _line as white text in the middle of the canvas.
    void PrepareDrawing() {
        // Needs no vertex buffer: the vertex numbers 0 to 3 give the corners (0,0), (1,0), (0,1)
        // and (1,1), in the order of a triangle strip. The texture's vertical coordinate is
        // flipped because the first row of _line is its top. The version line must be the very
        // start of the source.
        const char* vertex = R"(#version 300 es
uniform vec2 uScale;
out vec2 vUv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4((corner * 2.0 - 1.0) * uScale, 0.0, 1.0);
})";
        const char* fragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uText;
in vec2 vUv;
out vec4 colour;
void main() {
    colour = vec4(1.0, 1.0, 1.0, texture(uText, vUv).r);
})";
        _program = glCreateProgram();
        for (auto [kind, source] :
             {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
            GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &source, nullptr);
            // The compile status is not asked for: a shader that does not compile makes the link
            // fail, and that is checked below.
            glCompileShader(shader);
            glAttachShader(_program, shader);
            // The program still holds the attached shader, so this marks it to be freed along with
            // the program.
            glDeleteShader(shader);
        }
        glLinkProgram(_program);
        GLint linked = GL_FALSE;
        glGetProgramiv(_program, GL_LINK_STATUS, &linked);
        glGenVertexArrays(1, &_vertexArray);
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        // Rows of _line are packed one byte a pixel; an alignment of 1 keeps that right for a
        // LineWidth that is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, LineWidth, LineHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                     _line.data());
        // The default minifying filter needs mipmaps, and without them the texture would be
        // incomplete and read as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Errors stay recorded until asked for, so this also covers the GL calls before it.
        GLenum error = glGetError();
        Add("shaders", linked == GL_TRUE && error == GL_NO_ERROR,
            std::string(linked == GL_TRUE ? "linked" : "not linked") + ", GL error " +
                std::to_string(error));
    }

    void DrawLine() {
        if (_program == 0) {
            return;
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(_program);
        // The quad spans 128/270 of the width and 48/480 of the height. Its margins are whole
        // pixels, (270 - 128) / 2 = 71 and (480 - 48) / 2 = 216, so texels fall exactly on pixels.
        glUniform2f(glGetUniformLocation(_program, "uScale"),
                    static_cast<float>(LineWidth) / CanvasWidth,
                    static_cast<float>(LineHeight) / CanvasHeight);
        glUniform1i(glGetUniformLocation(_program, "uText"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glBindVertexArray(_vertexArray);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    // The store: opened once its IndexedDB is read, the visit count raised and written, then
    // flushed back to IndexedDB; a reload must then see the raised count.
    void AdvanceStore() {
        // Called every frame and never waits: each call looks at whether the browser has finished,
        // and does nothing once the state is Saved.
        if (_storeState == StoreState::Loading) {
            // Module.storeLoaded stays undefined until the callback runs, which gives 0 for still
            // waiting, 1 for read and -1 for failed.
            int loaded = EM_ASM_INT({
                if (!Module.storeLoaded)
                    return 0;
                return Module.storeLoaded == 'ok' ? 1 : -1;
            });
            if (loaded == 0) {
                return;
            }
            if (loaded < 0) {
                Add("store", false, "IndexedDB could not be read");
                // Saved is the end state after a failure too; otherwise Frame would never reach
                // done.
                _storeState = StoreState::Saved;
                return;
            }
            // The database is closed again by the time this returns, so the flush below copies a
            // finished file.
            int visits = RaiseVisits();
            if (visits < 0) {
                _storeState = StoreState::Saved;
                return;
            }
            _visits = visits;
            EM_ASM({
                FS.syncfs(
                    false, function(error) { Module.storeSaved = error ? 'failed' : 'ok'; });
            });
            _storeState = StoreState::Saving;
        } else if (_storeState == StoreState::Saving) {
            int saved = EM_ASM_INT({
                if (!Module.storeSaved)
                    return 0;
                return Module.storeSaved == 'ok' ? 1 : -1;
            });
            if (saved != 0) {
                // The check covers the write alone. That the count survived shows in a reload,
                // when this number is one higher.
                Add("store", saved > 0, "visit " + std::to_string(_visits) + " written");
                _storeState = StoreState::Saved;
            }
        }
    }

    int RaiseVisits() {
        sqlite3* raw = nullptr;
        int status = sqlite3_open(StoreFile, &raw);
        // SQLite can hand out a connection even when opening fails, and the error text is read
        // from it, so it is owned before the status is tested.
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
        // Keeps the table at one row: a new store gets a 0 that is raised to 1, and a later visit
        // finds the row, inserts nothing and raises it to 2.
        const char* sql =
            "CREATE TABLE IF NOT EXISTS visits (count INTEGER NOT NULL);"
            "INSERT INTO visits SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM visits);"
            "UPDATE visits SET count = count + 1;";
        if (status != SQLITE_OK || sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) != 0) {
            Add("store", false, std::string("sqlite: ") + sqlite3_errmsg(db.get()));
            return -1;
        }
        sqlite3_stmt* statement = nullptr;
        int visits = -1;
        if (sqlite3_prepare_v2(db.get(), "SELECT count FROM visits", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            visits = sqlite3_column_int(statement, 0);
        }
        // Must come before the connection closes, since sqlite3_close refuses while a statement is
        // open. A null statement is allowed.
        sqlite3_finalize(statement);
        return visits;
    }

    void Add(const std::string& name, bool ok, const std::string& detail) {
        _checks.push_back({name, ok, detail});
        std::printf("linkcheck: %s %s: %s\n", ok ? "ok" : "FAILED", name.c_str(), detail.c_str());
    }

    bool AllPassed() const {
        for (const Check& check : _checks) {
            if (!check.ok) {
                return false;
            }
        }
        // With no results at all nothing has been proved, so an empty list does not pass.
        return !_checks.empty();
    }

    // The page's own signal: window.linkCheck holds every result, and the title says done.
    void Publish(bool done) {
        std::string json = "{\"done\":" + std::string(done ? "true" : "false") +
                           ",\"frames\":" + std::to_string(_frames) +
                           ",\"taps\":" + std::to_string(_taps) +
                           ",\"visits\":" + std::to_string(_visits) + ",\"checks\":[";
        for (size_t i = 0; i < _checks.size(); ++i) {
            json += (i > 0 ? "," : "") + std::string("{\"name\":") + Quoted(_checks[i].name) +
                    ",\"ok\":" + (_checks[i].ok ? "true" : "false") +
                    ",\"detail\":" + Quoted(_checks[i].detail) + "}";
        }
        json += "]}";
        // The script runs at once and copies the text out of memory, so the local string lives
        // long enough.
        EM_ASM(
            {
                window.linkCheck = JSON.parse(UTF8ToString($0));
                if (window.linkCheck.done)
                    document.title = 'linkcheck: done';
            },
            json.c_str());
    }

    enum class StoreState { Loading, Saving, Saved };

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    GLuint _program = 0;
    GLuint _vertexArray = 0;
    GLuint _texture = 0;
    std::vector<uint8_t> _line;
    // Built together with the check but moved only by Frame.
    FallingBox _box;
    std::vector<Check> _checks;
    StoreState _storeState = StoreState::Loading;
    int _frames = 0;
    int _physicsFrames = 0;
    int _taps = 0;
    // Stays -1 until the store has been raised, so the page can tell that from a real count.
    int _visits = -1;
};

}  // namespace

int main() {
    // The main loop never returns to here and main's stack is kept, so the check lives on it.
    LinkCheck check;
    check.Start();
    return 0;
}
