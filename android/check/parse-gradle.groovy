// Parses Gradle build scripts as Groovy, up to the syntax tree: well-formed or not, without
// Gradle itself (classes such as GradleException only resolve inside Gradle).
import org.codehaus.groovy.control.CompilationUnit
import org.codehaus.groovy.control.Phases

args.each { name ->
    def unit = new CompilationUnit()
    unit.addSource(new File(name))
    unit.compile(Phases.CONVERSION)
    println "well-formed: ${name}"
}
