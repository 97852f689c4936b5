// The demo catalogue: invented Spanish titles, in the order the service lists them.

#include "catalogue.h"

namespace kavex::demo {

namespace {
// One-letter shorthands for the second column of the title table. They sit in an unnamed
// namespace, so they stay local to this source file and cannot clash with the same letters
// elsewhere.
constexpr auto M = TitleKind::Movie;
constexpr auto S = TitleKind::Series;
constexpr auto A = TitleKind::Anime;
} // namespace

// The table is a function-local static, built once on the first call. Concurrent first calls wait
// for that one construction, and a static object in another source file can call this during
// start-up without depending on initialisation order. The rows keep the order they are written in,
// and that order is the listing order, so inserting a row in the middle moves everything after it
// to later pages.
const QList<TitleSpec> &demoTitles()
{
    // Rows are filled by position, so a later column can only be set by spelling out those before
    // it: m13 repeats "clip720.mkv" and LinkStyle::Service, both defaults, just to reach
    // PartCaptions. Several neighbouring columns are plain strings, so the compiler does not
    // notice if two are swapped. The last mandatory column counts parts or episodes: "3" for m03
    // means three parts, while "8,8,10" for s01 means three seasons and 26 episodes. Flags combine
    // with |, so a01 gets 2 | 16 = 18. Literals split over two lines join without a separator,
    // hence the trailing space inside the first half.
    static const QList<TitleSpec> titles = {
        // Movies.
        {"m01", M, "El Último Faro", 2021, "7.8", "Drama, Misterio",
         "Una farera jubilada recibe señales de un barco que naufragó hace cuarenta años.", "1"},
        {"m02", M, "Sombras de Medianoche", 2019, "7.1", "Terror, Suspense",
         "Tres amigos pasan la noche en una casona donde los relojes se detienen a las doce.", "1"},
        {"m03", M, "La Ciudad Sumergida", 2022, "8.2", "Aventura, Ciencia ficción",
         "Una expedición descubre bajo el Atlántico una ciudad que todavía tiene luz eléctrica.",
         "3"},
        {"m04", M, "Corazones en Marea", 2018, "6.9", "Romance, Drama",
         "Una pescadora y un arquitecto de ciudad discuten por el futuro de un puerto pequeño.",
         "1"},
        {"m05", M, "Operación Cóndor Rojo", 2020, "7.4", "Acción, Crimen",
         "Una agente infiltrada debe impedir el robo de un satélite en plena cumbre andina.", "1",
         "clip1080.mp4", LinkStyle::Service, Qualities},
        {"m06", M, "El Jardín de los Relojes", 2023, "8.0", "Animación, Familia, Fantasía",
         "Una niña descubre que cada flor de su jardín guarda una hora perdida del mundo.", "1"},
        {"m07", M, "Pequeños Exploradores", 2017, "7.0", "Animación, Aventura, Familia",
         "Cuatro hormigas deciden cruzar el patio más grande del barrio para ver el mar.", "1"},
        {"m08", M, "Risas en la Oficina", 2016, "6.4", "Comedia",
         "Un contable tímido se convierte por error en el jefe de una agencia de publicidad.",
         "1"},
        {"m09", M, "Los Guardianes del Río", 2015, "7.6", "Documental",
         "Un año junto a las comunidades que cuidan el último tramo salvaje del río Usumacinta.",
         "1"},
        {"m10", M, "Señal Perdida", 2020, "6.8", "Ciencia ficción, Suspense",
         "Una radioaficionada capta una transmisión que parece llegar desde el día de mañana.",
         "1", "broken.mp4"},
        {"m11", M, "Noches de Tango", 2014, "7.2", "Música, Romance",
         "Un bandoneonista ciego y una bailarina retirada preparan un último espectáculo.", "1"},
        {"m12", M, "El Código Esmeralda", 2022, "7.3", "Acción, Misterio",
         "Un criptógrafo persigue un mensaje cifrado escondido en los vitrales de una catedral.",
         "1", "clip1080.mp4", LinkStyle::Service, Qualities},
        {"m13", M, "Viaje a la Luna de Papel", 2019, "7.9", "Animación, Familia",
         "Dos hermanos construyen un cohete de cartón y despegan una noche de verano.", "2",
         "clip720.mkv", LinkStyle::Service, PartCaptions},
        {"m14", M, "La Herencia Maldita", 2021, "6.2", "Terror",
         "Una familia hereda una finca cuyo testamento prohíbe abrir la puerta del sótano.", "1"},
        {"m15", M, "Cartas desde Marte", 2024, "8.1", "Ciencia ficción, Drama",
         "La primera colona de Marte escribe a su hija cartas que tardan veinte minutos en llegar.",
         "1"},
        {"m16", M, "El Gran Golpe de Sevilla", 2018, "7.0", "Crimen, Comedia",
         "Una banda de jubilados planea robar la custodia más valiosa de la Semana Santa.", "1"},
        {"m17", M, "Dragoncito y sus Amigos", 2020, "6.9", "Animación, Comedia, Familia",
         "Un dragón que no sabe echar fuego abre una panadería en el pueblo de los caballeros.",
         "1"},
        {"m18", M, "Bajo el Sol de Oaxaca", 2017, "7.5", "Drama, Familia",
         "Tres generaciones de alfareras se reúnen para salvar el taller de la abuela.", "1"},
        {"m19", M, "La Última Frontera", 2013, "7.1", "Aventura, Historia",
         "En 1890, una cartógrafa cruza la Patagonia para trazar un mapa que nadie quiere ver.",
         "1", "clip720.mkv", LinkStyle::TelegramOnly},
        {"m20", M, "Crónicas del Desierto", 2016, "6.7", "Aventura, Acción",
         "Un piloto de rally extraviado en el Sahara encuentra una caravana que no aparece en "
         "ningún mapa.",
         "1"},
        {"m21", M, "Ecos del Pasado", 2022, "7.4", "Misterio, Drama",
         "Una restauradora de cintas encuentra en una grabación antigua la voz de su madre.", "1"},
        {"m22", M, "El Chef Invisible", 2019, "6.6", "Comedia, Familia",
         "Un cocinero que nadie ve en la cocina gana, sin querer, el concurso más famoso del país.",
         "1"},
        {"m23", M, "Tormenta Perfecta", 2012, "6.5", "Acción, Suspense",
         "La tripulación de un remolcador se enfrenta al huracán más fuerte del siglo.", "1"},
        {"m24", M, "Reino de Cristal", 2021, "7.7", "Fantasía, Aventura",
         "Una princesa sin reino busca los fragmentos de un espejo que puede devolverle su casa.",
         "1"},
        {"m25", M, "Melodía de Invierno", 2020, "7.3", "Música, Drama",
         "Un coro de pueblo ensaya durante todo un invierno para cantar en la capital.", "1"},
        {"m26", M, "Patrulla Peluda", 2023, "7.1", "Animación, Comedia",
         "Cinco perros de refugio forman el equipo de rescate más desordenado de la ciudad.", "1"},
        {"m27", M, "Los Años Dorados", 2011, "7.8", "Historia, Drama",
         "La vida de una actriz de radio durante la época de oro del cine mexicano.", "1"},
        {"m28", M, "Detective Medianoche", 2018, "7.0", "Crimen, Misterio",
         "Un detective que solo trabaja de noche investiga la desaparición de un pianista.", "1",
         "clip720.mkv", LinkStyle::DirectDownload},

        // Series: the service lists every season as its own entry.
        {"s01", S, "Los Hijos del Volcán", 2019, "8.4", "Drama, Misterio",
         "Tras una erupción, un pueblo canario descubre que sus secretos estaban enterrados bajo "
         "la lava.",
         "8,8,10", "clip720.mkv", LinkStyle::Service, EpisodeThumbnails},
        {"s02", S, "Distrito Neón", 2021, "7.9", "Ciencia ficción, Crimen",
         "Una inspectora con memoria artificial patrulla la ciudad más iluminada del futuro.",
         "8,6", "clip1080.mp4"},
        {"s03", S, "La Casa de las Flores Negras", 2020, "7.5", "Drama, Suspense",
         "Cuatro hermanas vuelven a la casa familiar cuando su madre desaparece sin dejar rastro.",
         "8", "clip720.mkv", LinkStyle::Service, EpisodeThumbnails},
        {"s04", S, "Abogados de Guardia", 2016, "7.2", "Drama, Crimen",
         "Un despacho de abogados de oficio atiende los casos que nadie más quiere defender.",
         "10,10,8,8"},
        {"s05", S, "Amigos de Barrio", 2019, "7.0", "Comedia",
         "Los vecinos de un edificio de Lavapiés convierten la azotea en su sala de estar.",
         "8,8"},
        {"s06", S, "El Imperio Olvidado", 2018, "8.0", "Historia, Drama",
         "El auge y la caída de una dinastía andina que los libros olvidaron.", "6,6", "clip720.mkv",
         LinkStyle::Service, EpisodeThumbnails},
        {"s07", S, "Frecuencia Oscura", 2022, "7.3", "Terror, Misterio",
         "Una emisora nocturna recibe llamadas de oyentes que llevan años muertos.", "6",
         "clip720.mkv", LinkStyle::Service, LastEpisodeMissing},
        {"s08", S, "Cocina de Campeones", 2023, "6.8", "Documental",
         "Doce cocineros aficionados compiten por abrir su propio restaurante.", "8",
         "clip720.mkv", LinkStyle::Service, NoCaptions},
        {"s09", S, "Los Viajeros del Tiempo", 2017, "8.3", "Ciencia ficción, Aventura",
         "Una profesora de historia y sus alumnos quedan atrapados en un tranvía que viaja en el "
         "tiempo.",
         "8,10,8", "clip720.mkv", LinkStyle::Service, EpisodeThumbnails},
        {"s10", S, "Mar de Fondo", 2021, "7.1", "Suspense, Drama",
         "La muerte de un buzo destapa una red de contrabando en un puerto gallego.", "6"},
        {"s11", S, "La Granja Mágica", 2020, "7.4", "Animación, Familia",
         "En una granja donde los animales hablan, cada día trae un pequeño misterio.", "8,8",
         "clip720.mkv", LinkStyle::Service, EpisodeThumbnails},
        {"s12", S, "Hospital Central Norte", 2018, "7.0", "Drama", 
         "Las guardias más largas de un hospital público en la frontera norte.", "10,8"},
        {"s13", S, "Pulso Urbano", 2022, "6.9", "Acción, Crimen",
         "Una unidad de motoristas persigue a una banda que roba en plena hora punta.", "8"},
        {"s14", S, "Secretos de Familia", 2019, "7.2", "Drama, Romance",
         "Una boda reúne a dos familias que llevan treinta años sin hablarse.", "8,6"},
        {"s15", S, "Planeta Salvaje", 2021, "8.5", "Documental",
         "Un recorrido por los ecosistemas más extremos de América Latina.", "6", "clip1080.mp4",
         LinkStyle::Service, EpisodeThumbnails},
        {"s16", S, "Los Bomberitos", 2022, "7.0", "Animación, Aventura",
         "Un equipo de bomberos en miniatura protege la ciudad de juguete.", "10"},

        // Anime.
        {"a01", A, "Espada del Alba", 2018, "8.7", "Acción, Fantasía",
         "Una aprendiz de herrera forja una espada capaz de cortar la noche.", "10,10,8",
         "clip720.mkv", LinkStyle::Service, EpisodeThumbnails | SeasonsWithoutParts},
        {"a02", A, "Academia Estelar", 2020, "7.8", "Ciencia ficción, Comedia",
         "La peor clase de la academia espacial recibe la misión más importante del año.", "8,8"},
        {"a03", A, "Cazadores de Espíritus", 2019, "8.1", "Acción, Terror",
         "Dos hermanos persiguen a los espíritus que escaparon del santuario de su abuelo.",
         "10,8", "clip720.mkv", LinkStyle::Service, EpisodeThumbnails},
        {"a04", A, "El Sendero del Zorro", 2021, "8.0", "Aventura, Fantasía",
         "Un zorro de nueve colas guía a una niña perdida por el bosque de los dioses.", "8"},
        {"a05", A, "Chica Mecánica", 2017, "7.5", "Ciencia ficción, Drama",
         "Una androide que repara relojes quiere entender por qué los humanos lloran.", "6"},
        {"a06", A, "Cocinero Legendario", 2022, "7.6", "Comedia",
         "Un estudiante que odia cocinar hereda el restaurante más exigente de Osaka.", "8"},
        {"a07", A, "Guardianes del Cielo", 2016, "7.9", "Aventura, Acción",
         "Pilotos adolescentes defienden las islas flotantes de las tormentas vivientes.", "10,10"},
        {"a08", A, "Corazón de Samurái", 2015, "8.2", "Acción, Historia",
         "Un samurái sin señor recorre el Japón de la era Edo buscando a quien le salvó la vida.",
         "8"},
        {"a09", A, "Lluvia de Pétalos", 2020, "7.7", "Romance, Drama",
         "Dos estudiantes se escriben cartas en los pupitres de un aula que comparten por turnos.",
         "6"},
        {"a10", A, "Detective Kitsune", 2018, "7.8", "Misterio",
         "Una detective que puede hablar con los zorros resuelve casos imposibles en Kioto.",
         "8,8"},
        {"a11", A, "Héroes de Bolsillo", 2021, "7.2", "Aventura, Familia",
         "Criaturas del tamaño de una mano ayudan a los niños de la ciudad a ser valientes.", "10"},
        {"a12", A, "Ciudad de Acero", 2019, "7.4", "Ciencia ficción, Acción",
         "En una ciudad gobernada por máquinas, un mensajero descubre el último jardín.", "8"},
        {"a13", A, "Melodías del Instituto", 2022, "7.3", "Música, Comedia",
         "El club de música más pequeño del instituto intenta llegar al festival nacional.", "6"},
        {"a14", A, "Reino de Dragones", 2017, "8.0", "Fantasía",
         "La última domadora de dragones debe elegir entre su reino y su dragón.", "10,8"},
        {"a15", A, "Puños de Trueno", 2023, "7.0", "Acción",
         "Un torneo clandestino de artes marciales esconde una conspiración milenaria.", "8"},
        {"a16", A, "Fantasmas del Ayer", 2021, "7.6", "Misterio, Drama",
         "Un fotógrafo ve en sus revelados a personas que murieron hace un siglo.", "6"},
    };
    // Hands out the static list itself, not a copy. It is const and never grows, so the address of
    // a row stays valid until the program shuts down and may be kept by the caller. Some cases
    // rest on a single row: m10 for broken.mp4, m19 for TelegramOnly, m28 for DirectDownload, m13
    // for PartCaptions, s07 for LastEpisodeMissing, s08 for NoCaptions and a01 for
    // SeasonsWithoutParts. Changing one of these rows takes its case out of the catalogue.
    return titles;
}

// A pool of 40 distinct names that belong to no title in particular; a name is reached only by its
// position. Nothing here wraps or checks an index, so the caller has to keep it within 0 to 39.
// For scale, the longest season in the table has 10 episodes and the longest series, s04 with
// "10,10,8,8", has 36.
const QStringList &episodeNames()
{
    // Each literal becomes a QString once, on the first call, and QString reads plain literals as
    // UTF-8. The file must therefore stay saved as UTF-8, or names such as "Raíces" and "El último
    // tren" come out garbled. Reordering the list changes which name a given position yields.
    static const QStringList names = {
        "El comienzo",       "La llamada",        "Huellas en la arena", "El pacto",
        "Noche cerrada",     "La carta",          "Puertas abiertas",    "El regreso",
        "Sin salida",        "La verdad",         "Ecos",                "El visitante",
        "Marea alta",        "La promesa",        "Bajo la superficie",  "El mapa",
        "Fuego cruzado",     "La despedida",      "Raíces",              "El umbral",
        "Luz de luna",       "La tormenta",       "Caminos cruzados",    "El testigo",
        "La herida",         "Silencio",          "El último tren",      "Reencuentro",
        "La sombra",         "Camino a casa",     "El precio",           "Amanecer",
        "La prueba",         "Cenizas",           "El juramento",        "La huida",
        "Tierra firme",      "El legado",         "Horizonte",           "Nuevo día",
    };
    // Returned by reference, so repeated lookups do not copy the list; the caller can read it but
    // not change it.
    return names;
}

// Picks one of two fixed lists of title keys. A key names a whole title and not one of its
// entries: "s01" is the series, while its first season has the entry id "s01t1". Nothing here
// checks the keys against demoTitles(), so renaming or removing a title there means updating these
// lists and those of top10Keys() by hand.
const QStringList &heroKeys(bool kids)
{
    // Mixes two movies, two series and one anime. All five also appear in the general list of
    // top10Keys().
    static const QStringList all = {"m03", "s01", "a01", "m05", "s09"};
    // Each of these passes the kids rule that looksAnimated() describes: m06, s11 and m13 have the
    // genre "Animación", while a04 and a11 are anime. A replacement should pass it too, or the
    // list for kids would name a title that the rule does not count as suitable. No key is shared
    // with the general list.
    static const QStringList forKids = {"m06", "s11", "a04", "m13", "a11"};
    // Both lists are built on the first call, whichever is asked for. They have the same const
    // type, so the conditional yields a reference to one of them; with differing types it would
    // create a temporary, and the returned reference would dangle.
    return kids ? forKids : all;
}

// Works like heroKeys(), with title keys again, but each list holds exactly ten and their order
// matters: the first key is the top place. Keep ten distinct keys when editing, because neither
// the length nor duplicates are checked here.
const QStringList &top10Keys(bool kids)
{
    // Covers all three kinds of title. Only a01 and m06 are also in the kids list, at other
    // places: a01 is third here and second there, m06 ninth here and first there.
    static const QStringList all = {"s01", "m05", "a01", "m03", "s02",
                                    "a03", "m12", "s09", "m06", "a14"};
    // Five movies and two series here have the genre "Animación", and they are all the movies and
    // series in the table that have it. The other three, a01, a04 and a11, qualify as anime. To
    // swap a title without adding a new animated one to the table, the replacement has to be
    // another anime.
    static const QStringList forKids = {"m06", "a01", "s11", "m07", "a04",
                                        "m13", "m17", "s16", "a11", "m26"};
    // As in heroKeys(), this refers to a static list, so the result stays valid after the call.
    return kids ? forKids : all;
}

} // namespace kavex::demo
