/*
 * svgcheck: renders the game's SVG pictures the way the game loads them
 * (SDL2_image's SVG loader), so a picture can be looked at as a PNG before
 * it ships.
 *
 *   svgcheck [-s SIZE] [-o OUTDIR] FILE.svg...
 *       Writes OUTDIR/<name>.png for every file, SIZE pixels along its longer
 *       side (default 256, OUTDIR default ".").
 *
 *   svgcheck --sheet OUT.png [-c CONTENT] [-t COLORTHEME] [-b BACKGROUND] [-s CELL]
 *       Contact sheet: every shape theme found under CONTENT/Themes, tinted in
 *       the colour theme's seven colours, on CONTENT/Backgrounds/BACKGROUND.svg.
 *       Per theme one plain row and one row showing the on-path look (outline
 *       and glow), then the node, pointer, hint mark, pin and glow pictures.
 *
 * Build: gcc svgcheck.c $(sdl2-config --cflags --libs) -lSDL2_image -o svgcheck
 */
#include <SDL.h>
#include <SDL_image.h>
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define NCOLORS 7
#define MAX_THEMES 32

static const char *COLOR_NAMES[NCOLORS] = {"red", "orange", "yellow", "green", "blue", "indigo", "violet"};
static const char SHAPE_LETTERS[NCOLORS] = {'A', 'B', 'C', 'D', 'E', 'F', 'G'};

/* Loads an SVG at the given box, like the game's picture cache does. */
static SDL_Surface *load_svg(const char *path, int w, int h)
{
    SDL_RWops *rw = SDL_RWFromFile(path, "rb");
    if (!rw) {
        fprintf(stderr, "svgcheck: cannot open %s: %s\n", path, SDL_GetError());
        return NULL;
    }
    SDL_Surface *s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) {
        fprintf(stderr, "svgcheck: cannot render %s: %s\n", path, IMG_GetError());
        return NULL;
    }
    return s;
}

static int file_exists(const char *path)
{
    FILE *f = fopen(path, "rb");
    if (f) fclose(f);
    return f != NULL;
}

static char *read_text(const char *path)
{
    FILE *f = fopen(path, "rb");
    if (!f) return NULL;
    fseek(f, 0, SEEK_END);
    long n = ftell(f);
    fseek(f, 0, SEEK_SET);
    char *buf = malloc((size_t)n + 1);
    if (buf && fread(buf, 1, (size_t)n, f) != (size_t)n) {
        free(buf);
        buf = NULL;
    }
    if (buf) buf[n] = '\0';
    fclose(f);
    return buf;
}

/*
 * Just enough JSON for the colour catalogue: find the object whose "Key" is
 * the wanted theme (theme objects hold no nested objects), then each colour
 * list inside it. Any miss leaves the colour white, which shows up plainly on
 * the sheet.
 */
static void read_theme_colors(const char *json, const char *key, SDL_Color out[NCOLORS])
{
    for (int i = 0; i < NCOLORS; i++) out[i] = (SDL_Color){255, 255, 255, 255};
    char needle[128];
    snprintf(needle, sizeof needle, "\"%s\"", key);
    for (const char *p = strstr(json, "\"Key\""); p; p = strstr(p + 1, "\"Key\"")) {
        const char *v = strchr(p + 5, '"');
        if (!v || strncmp(v, needle, strlen(needle)) != 0) continue;
        const char *start = p, *end = strchr(p, '}');
        while (start > json && *start != '{') start--;
        for (int i = 0; i < NCOLORS; i++) {
            char name[32];
            snprintf(name, sizeof name, "\"%s\"", COLOR_NAMES[i]);
            const char *c = strstr(start, name);
            if (!c || (end && c > end)) continue;
            c = strchr(c, '[');
            if (!c) continue;
            float rgba[4] = {1, 1, 1, 1};
            char *q = (char *)c + 1;
            for (int k = 0; k < 4; k++) {
                rgba[k] = strtof(q, &q);
                while (*q == ',' || *q == ' ' || *q == '\n' || *q == '\r' || *q == '\t') q++;
            }
            out[i] = (SDL_Color){(Uint8)(rgba[0] * 255 + 0.5f), (Uint8)(rgba[1] * 255 + 0.5f),
                                 (Uint8)(rgba[2] * 255 + 0.5f), (Uint8)(rgba[3] * 255 + 0.5f)};
        }
        return;
    }
    fprintf(stderr, "svgcheck: colour theme '%s' not found, using white\n", key);
}

/* Blits a picture centred in a box, tinted the way the renderer multiplies colour. */
static void blit_tinted(SDL_Surface *src, SDL_Surface *dst, int cx, int cy, int size, SDL_Color c,
                        SDL_BlendMode mode)
{
    if (!src) return;
    SDL_SetSurfaceColorMod(src, c.r, c.g, c.b);
    SDL_SetSurfaceAlphaMod(src, c.a);
    SDL_SetSurfaceBlendMode(src, mode);
    SDL_Rect r = {cx - size / 2, cy - size / 2, size, size};
    SDL_BlitScaled(src, NULL, dst, &r);
}

static int cmp_str(const void *a, const void *b)
{
    const char *x = *(const char *const *)a, *y = *(const char *const *)b;
    /* "default" first, like the theme lists in the menus */
    if (strcmp(x, "default") == 0) return -1;
    if (strcmp(y, "default") == 0) return 1;
    return strcmp(x, y);
}

static int list_themes(const char *content, char *names[MAX_THEMES])
{
    char dir[1024];
    snprintf(dir, sizeof dir, "%s/Themes", content);
    DIR *d = opendir(dir);
    if (!d) return 0;
    int n = 0;
    struct dirent *e;
    while ((e = readdir(d)) && n < MAX_THEMES) {
        if (e->d_name[0] == '.') continue;
        char probe[1400];
        snprintf(probe, sizeof probe, "%s/%s/A.svg", dir, e->d_name);
        if (file_exists(probe)) names[n++] = strdup(e->d_name);
    }
    closedir(d);
    qsort(names, (size_t)n, sizeof names[0], cmp_str);
    return n;
}

static SDL_Surface *load_outline(const char *content, const char *theme, char letter, int px)
{
    char path[1200];
    snprintf(path, sizeof path, "%s/Themes/%s/%c_outline.svg", content, theme, letter);
    if (!file_exists(path)) snprintf(path, sizeof path, "%s/Themes/%s/outline.svg", content, theme);
    return load_svg(path, px, px);
}

static int make_sheet(const char *out, const char *content, const char *colorTheme, const char *bg, int cell)
{
    char path[1200];
    snprintf(path, sizeof path, "%s/Metadata/ColorThemes.json", content);
    char *json = read_text(path);
    if (!json) {
        fprintf(stderr, "svgcheck: cannot read %s\n", path);
        return 1;
    }
    SDL_Color colors[NCOLORS];
    read_theme_colors(json, colorTheme, colors);
    free(json);

    char *themes[MAX_THEMES];
    int nthemes = list_themes(content, themes);
    int gap = cell / 4, pitch = cell + gap;
    int W = NCOLORS * pitch + gap, H = (2 * nthemes + 1) * pitch + gap;
    SDL_Surface *sheet = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, NULL, SDL_MapRGBA(sheet->format, 0, 0, 0, 255));

    /* background scaled to cover the sheet, as a phone screen would crop it */
    snprintf(path, sizeof path, "%s/Backgrounds/%s.svg", content, bg);
    SDL_Surface *back = load_svg(path, 0, H);
    if (back) {
        int bw = back->w * H / back->h;
        if (bw < W) bw = W;
        int bh = back->h * bw / back->w;
        SDL_Rect r = {(W - bw) / 2, (H - bh) / 2, bw, bh};
        SDL_BlitScaled(back, NULL, sheet, &r);
        SDL_FreeSurface(back);
    }

    snprintf(path, sizeof path, "%s/UI/glow.svg", content);
    SDL_Surface *glow = load_svg(path, cell * 2, cell * 2);
    SDL_Color white = {255, 255, 255, 255}, gray = {153, 153, 153, 255};
    int failures = 0;
    for (int t = 0; t < nthemes; t++) {
        for (int i = 0; i < NCOLORS; i++) {
            snprintf(path, sizeof path, "%s/Themes/%s/%c.svg", content, themes[t], SHAPE_LETTERS[i]);
            SDL_Surface *shape = load_svg(path, cell, cell);
            SDL_Surface *outline = load_outline(content, themes[t], SHAPE_LETTERS[i], cell);
            failures += !shape + !outline;
            int cx = gap + i * pitch + cell / 2;
            int cy1 = gap + (2 * t) * pitch + cell / 2, cy2 = cy1 + pitch;
            blit_tinted(shape, sheet, cx, cy1, cell, colors[i], SDL_BLENDMODE_BLEND);
            /* on-path look: glow behind (lighter, like the game's lights), shape, white outline */
            SDL_Color c2 = colors[(i + 3) % NCOLORS], lit = c2;
            lit.r = (Uint8)SDL_min(255, lit.r + 38);
            lit.g = (Uint8)SDL_min(255, lit.g + 38);
            lit.b = (Uint8)SDL_min(255, lit.b + 38);
            lit.a = 150;
            blit_tinted(glow, sheet, cx, cy2, cell * 17 / 10, lit, SDL_BLENDMODE_ADD);
            blit_tinted(shape, sheet, cx, cy2, cell, c2, SDL_BLENDMODE_BLEND);
            blit_tinted(outline, sheet, cx, cy2, cell, white, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(shape);
            SDL_FreeSurface(outline);
        }
    }
    /* last row: node grey and lit, then the move pointer's chevron, the hint frame, pin, glow */
    const char *extras[] = {"Nodes/Node", "Nodes/Node", "UI/pointer", "UI/hint_mark", "UI/pin", "UI/glow"};
    SDL_Color extraColors[] = {gray, white, white, {255, 242, 47, 255}, white, colors[4]};
    int extraSizes[] = {cell, cell, cell * 40 / 100, cell * 1125 / 1000, cell / 2, cell};
    for (int i = 0; i < 6; i++) {
        snprintf(path, sizeof path, "%s/%s.svg", content, extras[i]);
        SDL_Surface *s = load_svg(path, cell, cell);
        failures += !s;
        int cx = gap + i * pitch + cell / 2, cy = gap + 2 * nthemes * pitch + cell / 2;
        if (i == 1) blit_tinted(glow, sheet, cx, cy, cell * 17 / 10, (SDL_Color){255, 255, 255, 120}, SDL_BLENDMODE_ADD);
        blit_tinted(s, sheet, cx, cy, extraSizes[i], extraColors[i],
                    i == 5 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
    }
    SDL_FreeSurface(glow);
    for (int t = 0; t < nthemes; t++) free(themes[t]);

    int rc = IMG_SavePNG(sheet, out) == 0 ? 0 : 1;
    if (rc) fprintf(stderr, "svgcheck: cannot write %s: %s\n", out, IMG_GetError());
    SDL_FreeSurface(sheet);
    printf("%s: %d shape themes, colour theme %s, %d pictures missing\n", out, nthemes, colorTheme, failures);
    return rc || failures;
}

static int render_files(int argc, char **argv, int first, const char *outdir, int size)
{
    int failures = 0;
    for (int i = first; i < argc; i++) {
        SDL_Surface *s = load_svg(argv[i], size, size);
        if (!s) {
            failures++;
            continue;
        }
        const char *base = strrchr(argv[i], '/');
        base = base ? base + 1 : argv[i];
        char name[1024], out[2048];
        snprintf(name, sizeof name, "%s", base);
        char *dot = strrchr(name, '.');
        if (dot) *dot = '\0';
        snprintf(out, sizeof out, "%s/%s.png", outdir, name);
        if (IMG_SavePNG(s, out) != 0) {
            fprintf(stderr, "svgcheck: cannot write %s: %s\n", out, IMG_GetError());
            failures++;
        } else {
            printf("%s -> %s (%dx%d)\n", argv[i], out, s->w, s->h);
        }
        SDL_FreeSurface(s);
    }
    return failures ? 1 : 0;
}

static void usage(void)
{
    fprintf(stderr,
            "usage: svgcheck [-s SIZE] [-o OUTDIR] FILE.svg...\n"
            "       svgcheck --sheet OUT.png [-c CONTENT] [-t COLORTHEME] [-b BACKGROUND] [-s CELL]\n");
}

int main(int argc, char **argv)
{
    const char *outdir = ".", *sheet = NULL, *content = "content", *colorTheme = "default", *bg = "default";
    int size = 0, i = 1;
    for (; i < argc && argv[i][0] == '-'; i++) {
        const char *opt = argv[i];
        if (i + 1 >= argc) {
            usage();
            return 2;
        }
        const char *val = argv[++i];
        if (!strcmp(opt, "-s")) size = atoi(val);
        else if (!strcmp(opt, "-o")) outdir = val;
        else if (!strcmp(opt, "--sheet")) sheet = val;
        else if (!strcmp(opt, "-c")) content = val;
        else if (!strcmp(opt, "-t")) colorTheme = val;
        else if (!strcmp(opt, "-b")) bg = val;
        else {
            usage();
            return 2;
        }
    }
    if (!sheet && i >= argc) {
        usage();
        return 2;
    }
    if (SDL_Init(0) != 0 || !(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) {
        fprintf(stderr, "svgcheck: SDL start-up failed: %s\n", SDL_GetError());
        return 1;
    }
    int rc = sheet ? make_sheet(sheet, content, colorTheme, bg, size > 0 ? size : 96)
                   : render_files(argc, argv, i, outdir, size > 0 ? size : 256);
    IMG_Quit();
    SDL_Quit();
    return rc;
}
